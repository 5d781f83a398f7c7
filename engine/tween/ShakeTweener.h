#pragma once

#include <functional>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

// Shakes a position about the value it had when the shake started, through
// straight moves between random offsets, and ends back on it. `vibrato` is
// offsets per second; each offset turns from the opposite of the previous one
// by up to `randomness` degrees; offsets reach |strength| and stay within
// ±strength on each axis (so (0.5, 0, 0) shakes along x only). No fade-out.
// The offsets come from the world's seeded random source, so runs repeat.
class ShakeTweener final : public TweenCore {
public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(Vec3)>;

    ShakeTweener(Getter getter, Setter setter, Vec3 strength, int vibrato, float randomness, double duration);

protected:
    void Startup() override;
    void Apply(int64_t cycle, double progress, bool callbacks) override;

private:
    Getter getter_;
    Setter setter_;
    Vec3 start_{};
    Vec3 strength_;
    int vibrato_;
    float randomness_;
    std::vector<Vec3> points_;  // offsets from the start: 0, random..., 0
};

}  // namespace Engine
