/*
 * Samples keyframe timelines and writes the results into a skeleton pose. Apply walks the bone,
 * colour and attachment timelines; each Evaluate finds the key in force and, for vectors and
 * colours, blends towards the next through the key's curve. The keys must be ordered by time,
 * since the lookup is a binary search.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

namespace Engine {

namespace {
// The last key at or before `time`; 0 when `time` is before the first key.
template <class Key>
size_t KeyAt(const std::vector<Key>& keys, float time) {
    // Finds the first key later than the time and steps back one. With keys at 0, 1 and 2, time 1
    // gives index 1; of several keys at the same time the last one counts.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return after == keys.begin() ? 0 : static_cast<size_t>(after - keys.begin()) - 1;
}

// Where `time` lies between key i and the next, through key i's curve; 0
// before the first key, at the last key or on a step.
template <class Key>
float FractionAfter(const std::vector<Key>& keys, size_t i, float time) {
    // Returning 0 at the last key is also what keeps the Evaluate functions from reading a key
    // past the end.
    if (i + 1 >= keys.size() || time <= keys[i].time) return 0.0f;
    float span = keys[i + 1].time - keys[i].time;
    float t = span > 0.0f ? (time - keys[i].time) / span : 1.0f;
    return Animation::CurveFraction(keys[i].curve, std::clamp(t, 0.0f, 1.0f));
}
}  // namespace

float Animation::CurveFraction(Curve curve, float t) {
    switch (curve) {
    case Curve::Stepped:
        return t >= 1.0f ? 1.0f : 0.0f;
    case Curve::Smooth:
        // At t = 0.25 this gives 0.0625 * 2.5, about 0.156, so the value lags at first and catches
        // up at the middle.
        return t * t * (3.0f - 2.0f * t);
    case Curve::Linear:
        break;
    }
    return t;
}

Vec2 Animation::Evaluate(const std::vector<VectorKey>& keys, float time) {
    if (keys.empty()) return {};
    size_t i = KeyAt(keys, time);
    float f = FractionAfter(keys, i, time);
    return f > 0.0f ? Vec2::Lerp(keys[i].value, keys[i + 1].value, f) : keys[i].value;
}

Color Animation::Evaluate(const std::vector<ColorKey>& keys, float time) {
    // White is the neutral factor: a colour timeline without keys leaves the setup colour as it
    // is.
    if (keys.empty()) return Color::White();
    size_t i = KeyAt(keys, time);
    float f = FractionAfter(keys, i, time);
    return f > 0.0f ? Color::Lerp(keys[i].value, keys[i + 1].value, f) : keys[i].value;
}

int Animation::Evaluate(const std::vector<AttachmentKey>& keys, float time) {
    return keys.empty() ? -1 : keys[KeyAt(keys, time)].attachment;
}

void Animation::Apply(const SkeletonPose& setup, SkeletonPose& pose, float time) const {
    for (const BoneTimeline& line : boneTimelines) {
        if (line.bone < 0 || static_cast<size_t>(line.bone) >= pose.bones.size() ||
            static_cast<size_t>(line.bone) >= setup.bones.size()) {
            continue;
        }
        const SkeletonPose::Bone& base = setup.bones[static_cast<size_t>(line.bone)];
        SkeletonPose::Bone& bone = pose.bones[static_cast<size_t>(line.bone)];
        Vec2 v = Evaluate(line.keys, time);
        switch (line.property) {
        case BoneProperty::Translate:
            // Computed from the setup pose, not from what the bone holds, so repeated calls do not
            // add up. A setup x of 30 with a key of 15 gives 45 each time.
            bone.x = base.x + v.x;
            bone.y = base.y + v.y;
            break;
        case BoneProperty::Rotate:
            bone.rotation = base.rotation + v.x;
            break;
        case BoneProperty::Scale:
            bone.scaleX = base.scaleX * v.x;
            bone.scaleY = base.scaleY * v.y;
            break;
        }
    }
    for (const ColorTimeline& line : colorTimelines) {
        if (line.slot < 0 || static_cast<size_t>(line.slot) >= pose.slots.size() ||
            static_cast<size_t>(line.slot) >= setup.slots.size()) {
            continue;
        }
        Color base = setup.slots[static_cast<size_t>(line.slot)].color;
        Color k = Evaluate(line.keys, time);
        pose.slots[static_cast<size_t>(line.slot)].color = {base.r * k.r, base.g * k.g, base.b * k.b, base.a * k.a};
    }
    for (const AttachmentTimeline& line : attachmentTimelines) {
        if (line.slot < 0 || static_cast<size_t>(line.slot) >= pose.slots.size()) continue;
        pose.slots[static_cast<size_t>(line.slot)].attachment = Evaluate(line.keys, time);
    }
}

}  // namespace Engine
