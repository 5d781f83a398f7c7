#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class Component;
class TemplateContext;

// One editor field of a component type: how it is read from and written to
// a template. Described once, it serves loading, saving and checking.
struct FieldInfo {
    std::string name;
    // Returns false with a message in `error` when the value has the wrong shape.
    std::function<bool(Component&, const nlohmann::ordered_json&, TemplateContext&, std::string& error)> read;
    std::function<void(const Component&, nlohmann::ordered_json&)> write;
};

struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
};

// The component types that templates may name. Each module registers its
// types explicitly at start-up (static registration objects would be dropped
// by the linker from static libraries).
class ComponentRegistry final {
public:
    static void Add(ComponentType type);
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    static std::vector<std::string> Names();
};

}  // namespace Engine
