#pragma once

#include <vector>

#include "engine/core/Color.h"

namespace Engine {

// The changeable state of a skeleton at one moment: each bone's local
// placement and each slot's colour and attachment, indexed as the bones and
// slots of its SkeletonData. Animations write poses; mixing blends two.
struct SkeletonPose {
    struct Bone {
        float x = 0.0f;  // skeleton units, in the parent bone's space
        float y = 0.0f;
        float rotation = 0.0f;  // degrees counter-clockwise
        float scaleX = 1.0f;
        float scaleY = 1.0f;
    };
    struct Slot {
        Color color = Color::White();
        int attachment = -1;  // index into the data's attachments; -1 shows nothing
    };

    std::vector<Bone> bones;
    std::vector<Slot> slots;

    // `from` at w = 0, `to` at w = 1. Attachments switch halfway, since a
    // picture cannot be half shown. Both poses have the same shape.
    static void Lerp(const SkeletonPose& from, const SkeletonPose& to, float w, SkeletonPose& out);
};

}  // namespace Engine
