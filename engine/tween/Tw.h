#pragma once

#include <functional>
#include <initializer_list>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace Engine {

class Object;
class Transform;

// Making tweens. Each plays on the current world's TweenManager from the next
// update, reads its start value when it starts playing (after its delay), and
// lasts `seconds` of game time. Transform tweens take the transform's
// GameObject as their target, so they die with it.
namespace Tw {

// World and local position; one axis leaves the others as they are.
Tween Move(Transform& transform, Vec3 to, float seconds);
Tween MoveLocal(Transform& transform, Vec3 to, float seconds);
Tween MoveX(Transform& transform, float x, float seconds);
Tween MoveY(Transform& transform, float y, float seconds);
Tween MoveLocalX(Transform& transform, float x, float seconds);
Tween MoveLocalY(Transform& transform, float y, float seconds);

// Local scale, as a vector or the same on every axis.
Tween Scale(Transform& transform, Vec3 to, float seconds);
Tween Scale(Transform& transform, float to, float seconds);

// Euler angles in degrees, each axis the shortest way round (350 → 10 turns +20).
Tween Rotate(Transform& transform, Vec3 toEuler, float seconds);
Tween RotateLocal(Transform& transform, Vec3 toEuler, float seconds);

// `jumps` parabolic hops of `power` world units to `to` (world or local position).
Tween Jump(Transform& transform, Vec3 to, float power, int jumps, float seconds);
Tween JumpLocal(Transform& transform, Vec3 to, float power, int jumps, float seconds);

// Shakes the world position and ends where it began (see ShakeTweener):
// `vibrato` offsets per second, `randomness` in degrees (0..180).
Tween Shake(Transform& transform, float seconds, Vec3 strength, int vibrato = 10, float randomness = 90.0f);

// Any value through a getter and a setter; `target` (optional) ends the tween
// when it is destroyed, and must own whatever the accessors touch.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float seconds,
         Object* target = nullptr);
Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float seconds,
         Object* target = nullptr);
Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float seconds,
         Object* target = nullptr);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float seconds,
         Object* target = nullptr);

// The alpha of a colour, keeping its other channels as they are at each step.
// Sprite, skeleton and canvas-group fades are one-line wrappers of this.
Tween FadeAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float toAlpha, float seconds,
                Object* target = nullptr);

// An empty sequence to fill in this frame.
Sequence NewSequence();

// The manager's kills, for callers that only know the facade.
void KillAll(bool complete = false);
void KillAll(TweenGroup group, bool complete = false);
void KillGroups(std::initializer_list<TweenGroup> groups, bool complete = false);
size_t KillTweensOf(const Object* target, bool complete = false);

}  // namespace Tw
}  // namespace Engine
