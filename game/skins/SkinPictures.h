#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"

namespace Halvex::Plink {

// Skin pictures drawn from their skeletons, shared by every world of the
// process: each level attempt of a checker or solver wakes a skin controller
// of its own, and a picture changes only when its skeleton file does.
class SkinPictures final {
public:
    SkinPictures() = delete;

    // The skin's setup pose as one sprite named "<skeleton>/<skin>", scaled
    // by `scale` about the skeleton's origin. A skin the skeleton lacks is
    // drawn afresh each time, so its message is not lost.
    static std::shared_ptr<const Engine::Sprite> Get(std::string_view skeleton, std::string_view skin, float scale = 1.0f);
};

}  // namespace Halvex::Plink
