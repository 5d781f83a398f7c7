#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/core/Callback.h"

namespace Engine {
class Image;
}

namespace Halvex::Plink {

// The short "no ads available" notice shown when a rewarded ad cannot be
// served: its background fades in over 0.3 s, stays `timeShowed` seconds,
// fades to 0.3 over 0.2 s, and the notice hides.
class NoAdsPopup final : public Engine::Component {
public:
    static constexpr float kFadeInSeconds = 0.3f;
    static constexpr float kFadeInAlpha = 0.9f;
    static constexpr float kFadeOutSeconds = 0.2f;
    static constexpr float kFadeOutAlpha = 0.3f;

    Engine::Weak<Engine::Image> imageBg;
    float timeShowed = 2.5f;  // seconds

    // Shows the notice (again from the start if it is showing); `callback`
    // runs once it has hidden.
    void Show(Callback callback = {});
    Engine::Routine Showing(Callback callback);

    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<NoAdsPopup>(); }

private:
    void Hide(const Callback& callback);

    Engine::RoutineHandle showing_;
};

}  // namespace Halvex::Plink
