/*
 * Loads a skeleton on first use, advances its animations and draws its slots. The public calls go
 * through `Initialize` first, which returns early once loaded, so they work even before `Awake`.
 * `Update` moves time, `LateUpdate` flags the pose as stale, and `Skeleton` or `Draw` then works
 * it out through `ApplyPending`, at most once per flag.
 */
#include "engine/anim/SkeletonRenderer.h"

#include "engine/anim/SkeletonDataCache.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"

namespace Engine {

// `loaded_` stays false here, so the copy builds its own skeleton on first use; tint and flip are
// copied now because `Initialize` carries them over.
SkeletonRenderer::SkeletonRenderer(const SkeletonRenderer& other)
    : Renderer(other),
      skeletonName(other.skeletonName),
      initialSkinName(other.initialSkinName),
      startingAnimation(other.startingAnimation),
      startingLoop(other.startingLoop),
      timeScale(other.timeScale),
      unscaledTime(other.unscaledTime) {
    skeleton_.color = other.skeleton_.color;
    skeleton_.flipX = other.skeleton_.flipX;
}

void SkeletonRenderer::Initialize(bool overwrite) {
    if (loaded_ && !overwrite && loadedName_ == skeletonName) return;
    loaded_ = true;
    loadedName_ = skeletonName;
    // An object made in code gets its name after Awake: no message for that.
    auto data = skeletonName.empty() ? std::make_shared<const SkeletonData>() : SkeletonDataCache::Find(skeletonName);
    Engine::Skeleton fresh(data);
    // Tint and flip belong to the object rather than the data, so a reload or a change of name
    // keeps them.
    fresh.color = skeleton_.color;
    fresh.flipX = skeleton_.flipX;
    skeleton_ = std::move(fresh);
    state_.Reset(data);
    if (!initialSkinName.empty()) skeleton_.SetSkin(initialSkinName);
    skeleton_.SetToSetupPose();
    if (!startingAnimation.empty()) state_.SetAnimation(0, startingAnimation, startingLoop);
    state_.Apply(skeleton_);
}

bool SkeletonRenderer::valid() {
    Initialize();
    return !skeleton_.data().empty();
}

Skeleton& SkeletonRenderer::Skeleton() {
    Initialize();
    ApplyPending();
    return skeleton_;
}

// Leaves a pending pose pending, so changing animations through this does not pay for posing.
AnimationState& SkeletonRenderer::AnimationState() {
    Initialize();
    return state_;
}

float SkeletonRenderer::AnimationDuration(std::string_view animationName) {
    Initialize();
    return skeleton_.data().AnimationDuration(animationName);
}

void SkeletonRenderer::Apply() {
    Initialize();
    // Cleared so that a pose forced by hand is not worked out again by the next draw, unless a
    // `LateUpdate` comes between.
    posePending_ = false;
    state_.Apply(skeleton_);
}

void SkeletonRenderer::ApplyPending() {
    if (posePending_) Apply();
}

void SkeletonRenderer::Awake() { Initialize(); }

void SkeletonRenderer::Update() {
    Initialize();
    const Time& time = World::Current().time();
    state_.Update((unscaledTime ? time.unscaledDeltaTime : time.deltaTime) * timeScale);
}

void SkeletonRenderer::LateUpdate() {
    Initialize();
    state_.MarkApplied();
    posePending_ = true;
}

Affine2 SkeletonRenderer::SkeletonToPixels(const RenderContext& context) const { return LocalToPixels(context); }

void SkeletonRenderer::Draw(RenderContext& context) {
    Initialize();
    ApplyPending();
    if (skeleton_.color.a <= 0.0f) return;
    const SkeletonData& data = skeleton_.data();
    const SkeletonPose& pose = skeleton_.pose();
    // The flip sits between the bones and the pixel mapping, so the figure mirrors about its own x
    // = 0, wherever the object stands on screen.
    Affine2 toPixels = SkeletonToPixels(context) * Affine2::Scale({skeleton_.flipX ? -1.0f : 1.0f, 1.0f});
    Color tint = skeleton_.color;
    for (size_t i = 0; i < data.slots.size() && i < pose.slots.size(); ++i) {
        const SkeletonPose::Slot& slot = pose.slots[i];
        if (slot.attachment < 0 || static_cast<size_t>(slot.attachment) >= data.attachments.size()) continue;
        if (slot.color.a <= 0.0f) continue;
        const Sprite& sprite = *data.attachments[static_cast<size_t>(slot.attachment)].sprite;
        Affine2 map = toPixels * skeleton_.BoneWorld(data.slots[i].bone);
        Color c{tint.r * slot.color.r, tint.g * slot.color.g, tint.b * slot.color.b, tint.a * slot.color.a};
        context.backend().DrawSprite(sprite, map, c);
    }
}

}  // namespace Engine
