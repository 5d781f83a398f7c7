/*
 * Gives value tweens one set of overloads for float, Vec2, Vec3 and Color, so the ValueTweener
 * template can compute a change and scale it without knowing its type. Color works channel by
 * channel, alpha included, without clamping, so a difference may be negative.
 */
#pragma once

#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

// The arithmetic value tweens need, for every type they tween.
namespace Engine::TweenMath {

inline float Add(float a, float b) { return a + b; }
inline Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

inline float Sub(float a, float b) { return a - b; }
inline Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
inline Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

inline float Mul(float a, float s) { return a * s; }
inline Vec2 Mul(Vec2 a, float s) { return a * s; }
inline Vec3 Mul(Vec3 a, float s) { return a * s; }
inline Color Mul(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// An angle difference in degrees brought into [−180, 180]: the shortest turn.
inline float ShortestTurn(float degrees) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 270
    // becomes -90, -270 becomes 90, 540 becomes 180. Both 180 and -180 stay as they are.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
inline Vec3 ShortestTurn(Vec3 change) {
    return {ShortestTurn(change.x), ShortestTurn(change.y), ShortestTurn(change.z)};
}
inline Vec2 ShortestTurn(Vec2 change) { return {ShortestTurn(change.x), ShortestTurn(change.y)}; }
inline Color ShortestTurn(Color change) { return change; }  // colours are not angles

}  // namespace Engine::TweenMath
