#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"

namespace Engine {

// The shared, immutable description of a skeleton: bones in parent-first
// order, slots in drawing order (first drawn first), vector attachments in
// bone space, skins and animations. Loaded from JSON (see SkeletonJson);
// an empty SkeletonData (no bones) stands for data that failed to load and
// draws nothing. Skeleton units are the local units of the object showing it.
class SkeletonData final {
public:
    struct Bone {
        std::string name;
        int parent = -1;  // an earlier bone, or -1 for a root
        SkeletonPose::Bone setup;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        Color color = Color::White();  // multiplies the attachment's own colours
        int attachment = -1;           // shown in the setup pose; -1 none
        std::string tint;              // tint group that skins may colour, or empty
    };
    struct Attachment {
        std::string name;
        std::shared_ptr<const Sprite> sprite;  // vector shapes in the slot's bone space
    };
    // A skin's changes to one slot's setup pose.
    struct SlotOverride {
        std::optional<int> attachment;
        std::optional<Color> color;
    };
    struct Skin {
        std::string name;
        std::vector<SlotOverride> slots;  // one per slot of the data
    };

    static constexpr std::string_view kDefaultSkin = "default";

    SkeletonData() = default;
    explicit SkeletonData(std::string name) : name(std::move(name)) {}

    // Parses skeleton JSON. On malformed input returns null and says why in
    // `error` (prefixed with `name`).
    static std::shared_ptr<SkeletonData> Parse(std::string_view text, std::string_view name, std::string* error);
    // Reads "skeletons/<name>" through Resources and parses it, uncached. A
    // missing or malformed file gives a message on stderr and empty data.
    static std::shared_ptr<const SkeletonData> Load(std::string_view name);

    std::string name;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<Attachment> attachments;
    std::vector<Skin> skins;  // always holds kDefaultSkin once loaded
    std::vector<Animation> animations;

    bool empty() const { return bones.empty(); }
    int FindBone(std::string_view boneName) const;
    int FindSlot(std::string_view slotName) const;
    int FindAttachment(std::string_view attachmentName) const;
    const Skin* FindSkin(std::string_view skinName) const;
    const Animation* FindAnimation(std::string_view animationName) const;
    // Seconds; 0 for an unknown name.
    float AnimationDuration(std::string_view animationName) const;

    // The setup pose with `skin`'s slot changes (none for null).
    SkeletonPose SetupPose(const Skin* skin) const;
};

}  // namespace Engine
