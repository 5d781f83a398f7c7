#pragma once

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

// Tweens one value of type T (float, Vec2, Vec3, Color) through a getter and
// a setter, from the value read when it starts playing to `end`.
template <class T>
class ValueTweener final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTweener(Getter getter, Setter setter, T end, double duration);

    // Treats the value as Euler angles in degrees and turns the shortest way.
    void SetShortestAngles(bool shortest) { shortestAngles_ = shortest; }

protected:
    void Startup() override;
    void Apply(int64_t cycle, double progress, bool callbacks) override;

private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    T change_{};
    bool shortestAngles_ = false;
};

extern template class ValueTweener<float>;
extern template class ValueTweener<Vec2>;
extern template class ValueTweener<Vec3>;
extern template class ValueTweener<Color>;

}  // namespace Engine
