#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// One member of a trace entry: a key and a plain value. It lets code record
// entries without the JSON library's header, which costs seconds per file.
//
//   Trace::Record(Trace::kState, {{"level", 3}, {"state", "Win"}});
struct TraceField final {
    using Value = std::variant<std::nullptr_t, bool, long long, double, std::string>;

    TraceField(std::string_view k, std::string_view v) : key(k), value(std::string(v)) {}
    TraceField(std::string_view k, const char* v) : key(k), value(std::string(v ? v : "")) {}
    TraceField(std::string_view k, const std::string& v) : key(k), value(v) {}
    TraceField(std::string_view k, bool v) : key(k), value(v) {}
    TraceField(std::string_view k, std::nullptr_t) : key(k), value(nullptr) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    TraceField(std::string_view k, T v) : key(k), value(static_cast<long long>(v)) {}
    // A float is widened as the JSON library does, so entries read as before.
    template <std::floating_point T>
    TraceField(std::string_view k, T v) : key(k), value(static_cast<double>(v)) {}

    std::string key;
    Value value;
};

}  // namespace Engine
