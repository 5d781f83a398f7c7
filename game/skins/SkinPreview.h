#pragma once

#include "engine/core/Object.h"
#include "game/data/SkinType.h"

namespace Engine {
class Image;
}

namespace Halvex::Plink {

class UISkeletonGraphic;

// The skin on show in a popup: a house skin as its thumbnail, a cat skin on
// the preview cat of its colour playing its demo animation.
struct SkinPreview final {
    Engine::Weak<UISkeletonGraphic> cats[3];  // by CatType
    Engine::Weak<Engine::Image> house;

    // False for an id outside its catalogue (nothing shown changes).
    bool Show(SkinType type, int skinId) const;
};

}  // namespace Halvex::Plink
