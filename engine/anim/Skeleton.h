#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/core/Color.h"
#include "engine/render/Affine2.h"

namespace Engine {

// One shown instance of skeleton data: its skin, its current pose and each
// bone's placement in skeleton space. The pose is rebuilt from the setup
// pose every time an AnimationState applies, so what shows is always the
// setup pose (with the skin) plus the playing animations.
class Skeleton final {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data = nullptr);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    Color color = Color::White();  // tints everything; its alpha fades the whole skeleton
    bool flipX = false;            // mirrors about the skeleton's y axis

    // False (with a message on stderr) for an unknown name, keeping the
    // current skin. "" is the default skin. Takes effect from the next
    // apply, or at once with SetSlotsToSetupPose.
    bool SetSkin(std::string_view skinName);
    const SkeletonData::Skin* skin() const { return skin_; }
    std::string_view skinName() const;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    // The setup pose with the current skin's changes.
    const SkeletonPose& setupPose() const { return setup_; }
    const SkeletonPose& pose() const { return pose_; }
    void SetPose(const SkeletonPose& pose);

    // Bone placements in skeleton space (flipX not included), up to date after any pose change.
    const Affine2& BoneWorld(int bone) const {
        if (worldDirty_) UpdateWorldTransform();
        return world_[static_cast<size_t>(bone)];
    }
    // -1 when unknown.
    int FindBone(std::string_view name) const { return data_->FindBone(name); }
    int FindSlot(std::string_view name) const { return data_->FindSlot(name); }

private:
    // Placements are worked out when first read after a change: a skeleton
    // nobody draws (a headless attempt) never pays for them.
    void UpdateWorldTransform() const;

    std::shared_ptr<const SkeletonData> data_;
    const SkeletonData::Skin* skin_ = nullptr;
    SkeletonPose setup_;
    SkeletonPose pose_;
    mutable std::vector<Affine2> world_;
    mutable bool worldDirty_ = true;
};

}  // namespace Engine
