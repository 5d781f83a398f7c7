/*
 * Keeps two poses: a setup pose built from the data and skin, and a current pose that starts as
 * its copy. A new skin rebuilds only the setup pose; the current one follows when a reset copies
 * it or SetPose replaces it. Changes to bones mark the world placements stale, and the next
 * BoneWorld call works them out again.
 */
#include "engine/anim/Skeleton.h"

#include <string>

#include "engine/core/Log.h"

namespace Engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(data ? std::move(data) : std::make_shared<const SkeletonData>()) {
    skin_ = data_->FindSkin(SkeletonData::kDefaultSkin);
    setup_ = data_->SetupPose(skin_);
    pose_ = setup_;
    worldDirty_ = true;
}

bool Skeleton::SetSkin(std::string_view skinName) {
    std::string_view wanted = skinName.empty() ? SkeletonData::kDefaultSkin : skinName;
    const SkeletonData::Skin* found = data_->FindSkin(wanted);
    if (!found) {
        Log::Error("skeleton \"" + data_->name + "\": no skin \"" + std::string(wanted) + "\"; keeping \"" +
                   std::string(this->skinName()) + "\"");
        return false;
    }
    skin_ = found;
    setup_ = data_->SetupPose(skin_);
    return true;
}

std::string_view Skeleton::skinName() const { return skin_ ? std::string_view(skin_->name) : std::string_view(); }

void Skeleton::SetToSetupPose() {
    pose_ = setup_;
    worldDirty_ = true;
}

void Skeleton::SetBonesToSetupPose() {
    pose_.bones = setup_.bones;
    worldDirty_ = true;
}

// worldDirty_ stays as it is, since placements depend on the bones alone.
void Skeleton::SetSlotsToSetupPose() { pose_.slots = setup_.slots; }

void Skeleton::SetPose(const SkeletonPose& pose) {
    // Bone and slot indices come from the data, so a pose of other sizes is ignored and the
    // current one stays.
    if (pose.bones.size() != setup_.bones.size() || pose.slots.size() != setup_.slots.size()) return;
    pose_ = pose;
    worldDirty_ = true;
}

void Skeleton::UpdateWorldTransform() const {
    worldDirty_ = false;
    world_.resize(pose_.bones.size());
    for (size_t i = 0; i < pose_.bones.size(); ++i) {
        const SkeletonPose::Bone& b = pose_.bones[i];
        // The scale acts first, then the rotation, then the move to the bone's position in its
        // parent.
        Affine2 local =
            Affine2::Translation({b.x, b.y}) * Affine2::Rotation(b.rotation) * Affine2::Scale({b.scaleX, b.scaleY});
        int parent = data_->bones[i].parent;
        // Parents come first in the data, so theirs is already up to date.
        world_[i] = parent >= 0 ? world_[static_cast<size_t>(parent)] * local : local;
    }
}

}  // namespace Engine
