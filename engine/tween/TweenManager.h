#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace Engine {

class Object;
class TweenCore;

// Owns and plays every standalone tween of a world, after the routines of
// each frame: game-time tweens by the scaled frame time, SetUpdate(true)
// ones by real time. Tweens made or killed from callbacks are safe: new ones
// start playing next frame; killed ones are dropped at the next update.
class TweenManager final : public WorldSystem {
public:
    // The manager of the current world.
    static TweenManager& Get();

    void AfterRoutines(World& world) override;
    // One step of every playing tween.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Takes ownership of a new tween and returns its handle.
    Tween Add(const std::shared_ptr<TweenCore>& tween);

    // Kill everything, or only the tweens of some groups, or of one target.
    // With `complete`, each jumps to its end and fires OnComplete first.
    // Tweens made by those callbacks are left alone.
    void KillAll(bool complete = false);
    void KillAll(TweenGroup group, bool complete = false);
    void KillGroups(std::initializer_list<TweenGroup> groups, bool complete = false);
    // Returns how many tweens were killed.
    size_t KillTweensOf(const Object* target, bool complete = false);

    size_t ActiveCount() const;
    size_t ActiveCount(TweenGroup group) const;

private:
    template <class Wanted>
    size_t KillWhere(Wanted wanted, bool complete);
    void DropDeadAndAdoptNew();

    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<std::shared_ptr<TweenCore>> added_;  // made since the last update
};

}  // namespace Engine
