#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/render/Sprite.h"

namespace Engine {

// The sprites templates may name ("sprite": "coin"), per world. The game
// registers its vector art at start-up; a name registered again replaces
// the sprite.
class SpriteLibrary final : public WorldSystem {
public:
    void Register(std::string name, std::shared_ptr<const Sprite> sprite);
    // Null for an unknown name.
    std::shared_ptr<const Sprite> Find(std::string_view name) const;
    // The name a sprite is registered under; empty when it is not.
    std::string NameOf(const Sprite* sprite) const;
    std::vector<std::string> Names() const;

    // The library of the current world.
    static SpriteLibrary& Get();

private:
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
};

}  // namespace Engine
