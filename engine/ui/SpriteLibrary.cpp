/*
 * Maps names to shared sprites for the current world, in both directions: templates look a sprite
 * up by name, and saving looks the name up by sprite.
 */
#include "engine/ui/SpriteLibrary.h"

#include "engine/core/World.h"

namespace Engine {

void SpriteLibrary::Register(std::string name, std::shared_ptr<const Sprite> sprite) {
    sprites_[std::move(name)] = std::move(sprite);
}

std::shared_ptr<const Sprite> SpriteLibrary::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

// Searches by pointer, one entry after another; a sprite under two names gives the one that sorts
// first.
std::string SpriteLibrary::NameOf(const Sprite* sprite) const {
    for (const auto& [name, s] : sprites_) {
        if (s.get() == sprite) return name;
    }
    return {};
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : sprites_) names.push_back(entry.first);
    return names;
}

SpriteLibrary& SpriteLibrary::Get() { return World::Current().System<SpriteLibrary>(); }

}  // namespace Engine
