#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Image.h"
#include "game/core/Callback.h"

namespace Halvex::Plink {

// Deferred calls and image fades, as routines owned by a component: they run
// on the main thread once per frame and stop for good when their owner is
// disabled, destroyed or stops its routines. All times are seconds of game time.
class TaskUtil final {
public:
    TaskUtil() = delete;

    // Calls `action` once, in the first frame whose game time is at least
    // `delay` after now, and never in the current frame (not even for 0).
    // Keep the handle to stop it early with mon->StopRoutine(handle).
    // A null owner schedules nothing and gives an idle handle.
    static Engine::RoutineHandle Schedule(Engine::Component* mon, Callback action, float delay);
    static Engine::Routine DelayRoutine(Callback action, float delay);

    // Raises the image's alpha from 0 to `target` over `time`, then calls
    // `callback`. The caller starts the routine on its own component. With
    // time <= 0 the target is set at once. A destroyed image ends it quietly.
    static Engine::Routine FadeIn(Engine::Weak<Engine::Image> image, float target, float time,
                                  Callback callback = {});
    // Lowers the image's alpha from its current value towards 0 over `time`,
    // then calls `OnComplete`, which usually hides the image. The last alpha
    // written is the one for the last step below the end; with time <= 0 the
    // alpha goes to 0 and OnComplete runs at once.
    static Engine::Routine FadeOut(Engine::Weak<Engine::Image> image, float time, Callback OnComplete = {});
};

}  // namespace Halvex::Plink
