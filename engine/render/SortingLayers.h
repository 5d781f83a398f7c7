#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The names of the sorting layers, bottom first. A layer's value is its
// position: renderers on a higher layer draw over every renderer of a
// lower one, whatever their order in layer. "Default" always exists.
class SortingLayers final {
public:
    static constexpr std::string_view kDefault = "Default";

    SortingLayers();

    // Puts a new layer on top; returns its value (an existing name keeps its place).
    int Add(std::string name);
    // Replaces the whole stack, bottom first; "Default" is added on top if missing.
    void SetLayers(std::vector<std::string> names);
    // -1 for an unknown name.
    int ValueOf(std::string_view name) const;
    // Unknown names draw on "Default", with an error the first time.
    int ValueOrDefault(std::string_view name) const;
    // Empty for an unknown value.
    std::string_view NameOf(int value) const;
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace Engine
