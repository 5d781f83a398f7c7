/*
 * Moves a point along a straight line and adds parabolic height to its y, passing each position to
 * the setter. Startup fixes the start and the change that Apply then works from.
 */
#include "engine/tween/JumpTweener.h"

#include <algorithm>
#include <cmath>

namespace Engine {

JumpTweener::JumpTweener(Getter getter, Setter setter, Vec3 end, float power, int jumps, double duration)
    : TweenCore(duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      end_(end),
      power_(std::isfinite(power) ? power : 0.0f),
      jumps_(std::max(1, jumps)) {}

void JumpTweener::Startup() {
    if (getter_) start_ = getter_();
    change_ = end_ - start_;
}

void JumpTweener::Apply(int64_t cycle, double progress, bool /*callbacks*/) {
    if (!setter_) return;
    float eased = Eased(cycle, progress);
    int64_t increments = IncrementsBefore(cycle);
    // Start plus change can miss the end by a rounding error, so the exact end is set.
    if (increments == 0 && eased == 1.0f) {
        setter_(end_);
        return;
    }
    Vec3 onLine = start_ + change_ * (static_cast<float>(increments) + eased);
    // Each hop is a parabola 0 → 1 → 0 over its share of the progress.
    float hops = eased * static_cast<float>(jumps_);
    // With 2 jumps and eased 0.25, inHop is 0.5 and the lift is the full power.
    float inHop = hops - std::floor(hops);
    onLine.y += power_ * 4.0f * inHop * (1.0f - inHop);
    setter_(onLine);
}

}  // namespace Engine
