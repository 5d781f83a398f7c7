/*
 * Turns a cycle and its progress into a value and hands it to the setter. Startup fixes the start
 * and the change; Apply works from these and the end, and does not read the value back.
 */
#include "engine/tween/ValueTweener.h"

#include "engine/tween/TweenMath.h"

namespace Engine {

template <class T>
ValueTweener<T>::ValueTweener(Getter getter, Setter setter, T end, double duration)
    : TweenCore(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

template <class T>
void ValueTweener<T>::Startup() {
    if (getter_) start_ = getter_();
    change_ = TweenMath::Sub(end_, start_);
    // From 350 to 10 the change is 20, not -340; end_ stays 10.
    if (shortestAngles_) change_ = TweenMath::ShortestTurn(change_);
}

template <class T>
void ValueTweener<T>::Apply(int64_t cycle, double progress, bool /*callbacks*/) {
    if (!setter_) return;
    float eased = Eased(cycle, progress);
    int64_t increments = IncrementsBefore(cycle);
    // The ends are set as given, so a finished tween lands exactly on them.
    if (increments == 0 && eased == 1.0f) {
        setter_(end_);
    } else if (increments == 0 && eased == 0.0f) {
        setter_(start_);
    } else {
        // Two earlier increments and an eased 0.5 give start plus 2.5 changes.
        float amount = static_cast<float>(increments) + eased;
        setter_(TweenMath::Add(start_, TweenMath::Mul(change_, amount)));
    }
}

template class ValueTweener<float>;
template class ValueTweener<Vec2>;
template class ValueTweener<Vec3>;
template class ValueTweener<Color>;

}  // namespace Engine
