/*
 * Loads skeleton data by name, finds its parts by name and builds setup poses from it. Load reads
 * the text and passes it to Parse; if either fails, it logs the reason and returns data holding
 * only the name, so its callers never get null. Lookups scan in stored order and take the first
 * match, whose index is how slots, bones and attachments refer to each other.
 */
#include "engine/anim/SkeletonData.h"

#include <string>

#include "engine/anim/SkeletonJson.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace Engine {

namespace {
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return static_cast<int>(i);
    }
    return -1;
}
}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view text, std::string_view name, std::string* error) {
    return SkeletonJson::Read(text, name, error);
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view name) {
    std::string path = "skeletons/" + std::string(name);
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Error("skeleton \"" + std::string(name) + "\": no readable file for resource \"" + path +
                   "\"; it draws nothing");
        return std::make_shared<const SkeletonData>(std::string(name));
    }
    std::string error;
    std::shared_ptr<SkeletonData> data = Parse(*text, name, &error);
    if (!data) {
        Log::Error(error + "; it draws nothing");
        return std::make_shared<const SkeletonData>(std::string(name));
    }
    return data;
}

int SkeletonData::FindBone(std::string_view boneName) const { return IndexByName(bones, boneName); }
int SkeletonData::FindSlot(std::string_view slotName) const { return IndexByName(slots, slotName); }
int SkeletonData::FindAttachment(std::string_view attachmentName) const {
    return IndexByName(attachments, attachmentName);
}

// The pointer leads into `skins`, so it holds only while this data lives and the vector is not
// changed.
const SkeletonData::Skin* SkeletonData::FindSkin(std::string_view skinName) const {
    int i = IndexByName(skins, skinName);
    return i < 0 ? nullptr : &skins[static_cast<size_t>(i)];
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    int i = IndexByName(animations, animationName);
    return i < 0 ? nullptr : &animations[static_cast<size_t>(i)];
}

float SkeletonData::AnimationDuration(std::string_view animationName) const {
    const Animation* animation = FindAnimation(animationName);
    return animation ? animation->duration : 0.0f;
}

SkeletonPose SkeletonData::SetupPose(const Skin* skin) const {
    SkeletonPose pose;
    pose.bones.reserve(bones.size());
    for (const Bone& b : bones) pose.bones.push_back(b.setup);
    pose.slots.reserve(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        SkeletonPose::Slot slot{slots[i].color, slots[i].attachment};
        // A null skin, or one with fewer overrides than there are slots, leaves the remaining
        // slots as the data has them.
        if (skin && i < skin->slots.size()) {
            const SlotOverride& o = skin->slots[i];
            // An override of -1 is set and hides the slot; an unset one keeps the slot's own
            // attachment.
            if (o.attachment) slot.attachment = *o.attachment;
            if (o.color) slot.color = *o.color;
        }
        pose.slots.push_back(slot);
    }
    return pose;
}

}  // namespace Engine
