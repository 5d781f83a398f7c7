#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Shape.h"
#include "engine/render/Sprite.h"

namespace Engine {

class Skeleton;

// A still picture of a skeleton as one vector sprite, for places that show
// a sprite rather than a skeleton (a house picture, a skin thumbnail).
class SkeletonPicture final {
public:
    // The skeleton's current pose, tint and flip, in skeleton units.
    static std::vector<Shape> Shapes(const Skeleton& skeleton);
    static std::shared_ptr<const Sprite> FromSkeleton(const Skeleton& skeleton, std::string name = {});
    // The named data in `skinName`, at `time` seconds into `animationName`
    // (the setup pose when empty). Unknown names give what the skeleton
    // shows without them (with a message), an unknown skeleton an empty sprite.
    static std::shared_ptr<const Sprite> Make(std::string_view skeletonName, std::string_view skinName,
                                              std::string_view animationName = {}, float time = 0.0f);
};

}  // namespace Engine
