#pragma once

#include <string>
#include <string_view>

namespace Engine {

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

// The names an enum is written with in templates. An enum used as an editor
// field lists them next to its declaration, spelled as its values are:
//
//   template <>
//   struct Engine::EnumNames<Game::CatType> {
//       static constexpr Engine::EnumName<Game::CatType> values[] = {{Game::CatType::Orange, "Orange"}, ...};
//   };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = requires { EnumNames<E>::values; };

template <NamedEnum E>
const std::string_view* NameOf(E value) {
    for (const auto& entry : EnumNames<E>::values) {
        if (entry.value == value) return &entry.name;
    }
    return nullptr;
}

template <NamedEnum E>
const E* ValueOf(std::string_view name) {
    for (const auto& entry : EnumNames<E>::values) {
        if (entry.name == name) return &entry.value;
    }
    return nullptr;
}

// "Orange, Green, Purple": what an unknown name is told it could have been.
template <NamedEnum E>
std::string NameList() {
    std::string list;
    for (const auto& entry : EnumNames<E>::values) {
        if (!list.empty()) list += ", ";
        list += entry.name;
    }
    return list;
}

}  // namespace Engine
