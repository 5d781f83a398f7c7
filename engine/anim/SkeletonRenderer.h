#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/Renderer.h"

namespace Engine {

// What SkeletonAnimation (in the scene) and SkeletonGraphic (on screen)
// share: a skeleton loaded by name, its animation state, and drawing its
// slots in order with the skeleton's tint. Each Update advances the
// animations by the frame's game time × timeScale (callbacks fire then);
// each LateUpdate poses the skeleton, so animations set by routines and
// tweens show in the same frame. The pose is worked out when it is next
// read (drawing, Skeleton()), so a frame nobody draws does not pay for it.
class SkeletonRenderer : public Renderer {
public:
    // Editor fields, read when the skeleton is first needed.
    std::string skeletonName;     // content/skeletons/<name>.json
    std::string initialSkinName;  // "" keeps the default skin
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1.0f;       // the object's animation speed
    bool unscaledTime = false;    // advance by real time (popups over a paused game)

    // Loads the data named by skeletonName with the initial skin and the
    // starting animation. Without `overwrite` it does nothing once loaded
    // (unless skeletonName changed since). A bad name gives an empty
    // skeleton that draws nothing; calls on it are safe.
    void Initialize(bool overwrite = false);
    bool valid();  // loaded with at least one bone

    Engine::Skeleton& Skeleton();
    Engine::AnimationState& AnimationState();
    // The length in seconds of a named animation of this skeleton's data; 0 if unknown.
    float AnimationDuration(std::string_view animationName);
    // Poses the skeleton from its animations now, without waiting for the frame.
    void Apply();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void Draw(RenderContext& context) override;

protected:
    SkeletonRenderer() = default;
    // Copies carry the editor fields; the copy loads its own skeleton.
    SkeletonRenderer(const SkeletonRenderer& other);

    // From skeleton space to backend pixels.
    virtual Affine2 SkeletonToPixels(const RenderContext& context) const;

private:
    // Poses the skeleton if a LateUpdate asked for it since it was last posed.
    void ApplyPending();

    bool loaded_ = false;
    bool posePending_ = false;
    std::string loadedName_;
    Engine::Skeleton skeleton_;
    Engine::AnimationState state_;
};

}  // namespace Engine
