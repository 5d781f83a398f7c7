/*
 * Turns a click on the object's Button into a scale pulse followed by the button's own action.
 * Awake subscribes ButtonClick; ButtonClick raises isAnimRun, which turns later clicks away until
 * the sequence completes, lowers it and invokes completedAnimCallback.
 */
#include "game/ui/BaseButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundController.h"
#include "game/data/GameData.h"

namespace Halvex::Plink {

void BaseButton::ButtonClick() {
    if (isAnimRun) return;
    if (!isbtnSound) PlayClickSound(kClickVolume);
    isAnimRun = true;
    Engine::Transform& t = transform();
    // Read at each click, so the second tween returns to the button's own size rather than to 1. A
    // rest of 0.8 at 110 percent peaks at 0.88.
    const Engine::Vec3 rest = t.localScale();
    const float factor = percentScale / 100.0f;
    Engine::Tw::NewSequence()
        .Append(Engine::Tw::Scale(t, Engine::Vec3{rest.x * factor, rest.y * factor, 1.0f}, kStepSeconds))
        .Append(Engine::Tw::Scale(t, rest, kStepSeconds))
        .OnComplete([this] {
            // Lowered before the callback, so an action that clicks this button again is not
            // refused.
            isAnimRun = false;
            completedAnimCallback.Invoke();
        })
        .SetTarget(&gameObject());
}

void BaseButton::PlayClickSound(float volume) {
    // The controller would refuse it too, but a refusal is still a traced request.
    if (!GameData::SoundEnable() || !SoundController::instance) return;
    SoundController::instance->PlayRandomSfx(std::string(ClickSound), volume);
}

void BaseButton::Awake() {
    if (auto* button = gameObject().GetComponent<Engine::Button>()) {
        button->onClick.AddListener(this, [this] { ButtonClick(); });
    }
}

std::unique_ptr<Engine::Component> BaseButton::Clone() const {
    auto copy = std::make_unique<BaseButton>();  // bound callbacks belong to the original
    copy->SetEnabled(enabled());
    // isAnimRun is not copied: a copy made mid-press has no sequence that would lower it.
    copy->percentScale = percentScale;
    copy->isbtnSound = isbtnSound;
    return copy;
}

}  // namespace Halvex::Plink
