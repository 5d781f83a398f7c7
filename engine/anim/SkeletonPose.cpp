/*
 * Blends two poses into a third, bone by bone and slot by slot, with the output sized after `to`.
 */
#include "engine/anim/SkeletonPose.h"

#include <cstddef>

namespace Engine {

void SkeletonPose::Lerp(const SkeletonPose& from, const SkeletonPose& to, float w, SkeletonPose& out) {
    out.bones.resize(to.bones.size());
    out.slots.resize(to.slots.size());
    auto mix = [w](float a, float b) { return a + (b - a) * w; };
    for (std::size_t i = 0; i < to.bones.size() && i < from.bones.size(); ++i) {
        const Bone& a = from.bones[i];
        const Bone& b = to.bones[i];
        // Rotation mixes as a plain number and does not take the shorter way round: 350 to 10
        // degrees passes 180 at w = 0.5.
        out.bones[i] = {mix(a.x, b.x), mix(a.y, b.y), mix(a.rotation, b.rotation), mix(a.scaleX, b.scaleX),
                        mix(a.scaleY, b.scaleY)};
    }
    for (std::size_t i = 0; i < to.slots.size() && i < from.slots.size(); ++i) {
        out.slots[i].color = Color::Lerp(from.slots[i].color, to.slots[i].color, w);
        out.slots[i].attachment = w < 0.5f ? from.slots[i].attachment : to.slots[i].attachment;
    }
}

}  // namespace Engine
