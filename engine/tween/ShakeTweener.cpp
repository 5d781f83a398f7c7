/*
 * Moves a position along straight segments between random offsets that begin and end at zero.
 * Startup reads the home position and builds the whole path once, so later loops replay the same
 * points. Apply maps eased progress onto a segment and writes home plus the interpolated offset.
 */
#include "engine/tween/ShakeTweener.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/World.h"

namespace Engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr int kMaxOffsets = 10000;  // a bound for absurd vibrato × duration
}  // namespace

ShakeTweener::ShakeTweener(Getter getter, Setter setter, Vec3 strength, int vibrato, float randomness, double duration)
    : TweenCore(duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      strength_(strength),
      vibrato_(std::max(0, vibrato)),
      randomness_(std::isfinite(randomness) ? std::clamp(randomness, 0.0f, 180.0f) : 0.0f) {}

void ShakeTweener::Startup() {
    if (getter_) start_ = getter_();
    double wanted = static_cast<double>(vibrato_) * duration_;
    // Clamping before the cast keeps huge products within int. Vibrato 10 over 0.5 s gives 5: four
    // random points between two zeros, so five segments.
    int offsets = static_cast<int>(std::clamp(wanted, 2.0, static_cast<double>(kMaxOffsets)));
    float magnitude = strength_.Length();
    Vec3 bound{std::fabs(strength_.x), std::fabs(strength_.y), std::fabs(strength_.z)};
    points_.assign(1, Vec3{});
    // Leaves a single point, which makes Apply return without writing.
    if (!World::HasCurrent()) return;
    Random& random = World::Current().random();

    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i < offsets - 1; ++i) {
        if (i > 0) angle = angle - 180.0f + random.Range(-randomness_, randomness_);
        Vec3 to{std::cos(angle * kDegToRad) * magnitude, std::sin(angle * kDegToRad) * magnitude, 0.0f};
        to.x = std::clamp(to.x, -bound.x, bound.x);
        to.y = std::clamp(to.y, -bound.y, bound.y);
        points_.push_back(to);
    }
    points_.push_back(Vec3{});
}

void ShakeTweener::Apply(int64_t cycle, double progress, bool /*callbacks*/) {
    if (!setter_ || points_.size() < 2) return;
    float eased = Eased(cycle, progress);
    size_t segments = points_.size() - 1;
    float along = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(segments);
    // Keeps points_[i + 1] in range if rounding brings along up to segments. With five segments,
    // eased 0.5 gives along 2.5, halfway through segment 2.
    size_t i = std::min(static_cast<size_t>(along), segments - 1);
    float inSegment = along - static_cast<float>(i);
    if (eased >= 1.0f || eased <= 0.0f) {
        setter_(start_);  // exactly home at both ends
        return;
    }
    setter_(start_ + Vec3::Lerp(points_[i], points_[i + 1], inSegment));
}

}  // namespace Engine
