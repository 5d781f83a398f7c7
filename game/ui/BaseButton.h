#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace Halvex::Plink {

// The press of the game's buttons: a click sound, a quick grow to
// `percentScale` percent and back, then the button's real action
// (`completedAnimCallback`). Taps while the press plays (0.1 s) are
// ignored, so a double tap acts once. It answers the click of the Button
// on its own object.
class BaseButton final : public Engine::Component {
public:
    static constexpr float kStepSeconds = 0.05f;  // grow, then the same back
    static constexpr float kClickVolume = 1.3f;
    static constexpr std::string_view ClickSound = "ButtonClick";  // the click sound list

    Engine::UiEvent completedAnimCallback;
    float percentScale = 110.0f;
    bool isbtnSound = false;  // set: this button plays no click sound
    bool isAnimRun = false;

    void ButtonClick();
    // A random sound of the click list, when sound is on.
    static void PlayClickSound(float volume = kClickVolume);

    void Awake() override;
    std::unique_ptr<Engine::Component> Clone() const override;
};

}  // namespace Halvex::Plink
