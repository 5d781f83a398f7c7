/*
 * Keeps the names in a vector whose index is the layer's value, so replacing the stack can change
 * the value of a name.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {

SortingLayers::SortingLayers() : names_{std::string(kDefault)} {}

int SortingLayers::Add(std::string name) {
    if (int existing = ValueOf(name); existing >= 0) return existing;
    names_.push_back(std::move(name));
    return static_cast<int>(names_.size()) - 1;
}

// Repeats keep their first place: A, B, A gives A = 0, B = 1, Default = 2.
void SortingLayers::SetLayers(std::vector<std::string> names) {
    names_.clear();
    for (auto& n : names) Add(std::move(n));
    Add(std::string(kDefault));
}

int SortingLayers::ValueOf(std::string_view name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

int SortingLayers::ValueOrDefault(std::string_view name) const {
    int value = ValueOf(name);
    if (value >= 0) return value;
    // insert reports true just for a new name, so a lookup repeated every frame logs once.
    if (reported_.insert(std::string(name)).second) {
        Log::Error("unknown sorting layer \"" + std::string(name) + "\", drawn on \"Default\"");
    }
    // Searched for, since SetLayers may put Default anywhere.
    return ValueOf(kDefault);
}

std::string_view SortingLayers::NameOf(int value) const {
    if (value < 0 || value >= static_cast<int>(names_.size())) return {};
    return names_[static_cast<size_t>(value)];
}

}  // namespace Engine
