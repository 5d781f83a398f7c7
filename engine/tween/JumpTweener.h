#pragma once

#include <functional>

#include "engine/core/Vec3.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

// Moves a position to `end` in `jumps` parabolic hops of `power` world units
// above the straight line (negative power hops downwards). The ease applies to
// the whole jump, hops included.
class JumpTweener final : public TweenCore {
public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(Vec3)>;

    JumpTweener(Getter getter, Setter setter, Vec3 end, float power, int jumps, double duration);

protected:
    void Startup() override;
    void Apply(int64_t cycle, double progress, bool callbacks) override;

private:
    Getter getter_;
    Setter setter_;
    Vec3 start_{};
    Vec3 end_;
    Vec3 change_{};
    float power_;
    int jumps_;
};

}  // namespace Engine
