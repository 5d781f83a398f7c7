#include "game/core/TaskUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/World.h"

namespace Halvex::Plink {

namespace {

// Game seconds passed since `last`, which moves on to now. Counted in double
// from the world clock so that long fades do not drift.
double Advance(double& last) {
    double now = Engine::World::Current().time().time;
    double passed = now - last;
    last = now;
    return passed;
}

// Float durations such as 0.1f lie a hair above the decimal they stand for,
// and summed frame steps drift by a few ulps; within this tolerance a
// duration counts as reached, so 0.1 s at 60 fps is 6 frames, never 7.
double Tolerance(double total) { return 1e-6 + std::abs(total) * std::numeric_limits<float>::epsilon(); }

bool Reached(double passed, double total) { return passed >= total - Tolerance(total); }

double DelaySeconds(float delay) {
    if (!(delay > 0.0f)) return 0.0;  // negative and NaN delays mean "next frame"
    return static_cast<double>(delay) - Tolerance(delay);
}

}  // namespace

Engine::RoutineHandle TaskUtil::Schedule(Engine::Component* mon, Callback action, float delay) {
    if (!mon) return {};
    return mon->StartRoutine(DelayRoutine(std::move(action), delay));
}

Engine::Routine TaskUtil::DelayRoutine(Callback action, float delay) {
    co_await Engine::Wait{DelaySeconds(delay)};
    if (action) action();
}

Engine::Routine TaskUtil::FadeIn(Engine::Weak<Engine::Image> image, float target, float time, Callback callback) {
    if (!image) co_return;
    const Engine::Color color = image->color();
    double elapsed = 0.0;
    double last = Engine::World::Current().time().time;
    // Tested before the first step so that time <= 0 (and NaN) skips the loop
    // and sets the target without waiting a frame.
    while (time > 0.0f && !Reached(elapsed, time)) {
        float progress = std::clamp(static_cast<float>(elapsed / time), 0.0f, 1.0f);
        image->SetColor(color.WithAlpha(target * progress));
        co_await Engine::NextFrame{};
        if (!image) co_return;
        elapsed += Advance(last);
    }
    image->SetColor(color.WithAlpha(target));
    if (callback) callback();
}

Engine::Routine TaskUtil::FadeOut(Engine::Weak<Engine::Image> image, float time, Callback OnComplete) {
    if (!image) co_return;
    // No time to fade over (or a NaN): finish at once rather than divide by it.
    if (!(time > 0.0f)) {
        image->SetColor(image->color().WithAlpha(0.0f));
        if (OnComplete) OnComplete();
        co_return;
    }
    const float start = image->color().a;
    double t = 0.0;
    double last = Engine::World::Current().time().time;
    do {
        float progress = std::clamp(static_cast<float>(t), 0.0f, 1.0f);
        // Colour read anew: another writer may have changed red, green or blue.
        image->SetColor(image->color().WithAlpha(start + (0.0f - start) * progress));
        co_await Engine::NextFrame{};
        if (!image) co_return;
        t += Advance(last) / static_cast<double>(time);
    } while (!Reached(t, 1.0));
    if (OnComplete) OnComplete();
}

}  // namespace Halvex::Plink
