#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/anim/SkeletonPose.h"

namespace Engine {

// A named motion of a skeleton: keyframe timelines on bones (translate,
// rotate, scale) and slots (colour, attachment), `duration` seconds long.
// Bone keys are relative to the setup pose (offsets for translate and
// rotate, factors for scale); colour keys multiply the slot's setup colour
// (so a skin's tint survives); attachment keys name the picture to show.
class Animation final {
public:
    // How a key's value moves on to the next key's.
    enum class Curve : uint8_t {
        Linear,
        Stepped,  // holds until the next key
        Smooth,   // eases in and out (smoothstep)
    };
    enum class BoneProperty : uint8_t { Translate, Rotate, Scale };

    struct VectorKey {
        float time = 0.0f;
        Vec2 value;  // rotate keys use x only
        Curve curve = Curve::Linear;
    };
    struct ColorKey {
        float time = 0.0f;
        Color value;
        Curve curve = Curve::Linear;
    };
    struct AttachmentKey {
        float time = 0.0f;
        int attachment = -1;  // -1 hides the slot
    };
    struct BoneTimeline {
        int bone = 0;
        BoneProperty property = BoneProperty::Rotate;
        std::vector<VectorKey> keys;  // ordered by time, never empty
    };
    struct ColorTimeline {
        int slot = 0;
        std::vector<ColorKey> keys;
    };
    struct AttachmentTimeline {
        int slot = 0;
        std::vector<AttachmentKey> keys;
    };

    std::string name;
    float duration = 0.0f;  // seconds
    std::vector<BoneTimeline> boneTimelines;
    std::vector<ColorTimeline> colorTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;

    // Writes the keyed values at `time` (seconds; clamped to the keys) into
    // `pose`, relative to `setup`. Values no timeline keys stay as they are.
    void Apply(const SkeletonPose& setup, SkeletonPose& pose, float time) const;

    // The interpolated value of a timeline at `time`.
    static Vec2 Evaluate(const std::vector<VectorKey>& keys, float time);
    static Color Evaluate(const std::vector<ColorKey>& keys, float time);
    static int Evaluate(const std::vector<AttachmentKey>& keys, float time);
    static float CurveFraction(Curve curve, float t);
};

}  // namespace Engine
