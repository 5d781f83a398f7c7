/*
 * Runs a timed notice as a routine: fade in, wait, fade out, hide, then call back. Show can
 * interrupt at any stage, so it first stops the routine and the tweens of the showing before it.
 */
#include "game/ui/NoAdsPopup.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTween.h"
#include "game/ui/PopupTrace.h"

namespace Halvex::Plink {

void NoAdsPopup::Show(Callback callback) {
    gameObject().SetActive(true);
    StopRoutine(showing_);
    Engine::Tw::KillTweensOf(this);  // the last showing's fade-out would hide this one
    if (imageBg) Engine::Tw::KillTweensOf(imageBg.Get());
    showing_ = StartRoutine(Showing(std::move(callback)));
}

Engine::Routine NoAdsPopup::Showing(Callback callback) {
    if (Engine::Image* image = imageBg.Get()) {
        // The last fade-out may have left the image at 0.3, so the fade-in sets its own start.
        image->SetColor(image->color().WithAlpha(0.0f));
        Engine::Tw::Fade(*image, kFadeInAlpha, kFadeInSeconds);
    }
    // With the default timeShowed this waits 0.3 + 2.5 = 2.8 s, counted from the start of the
    // fade-in.
    co_await Engine::Wait{kFadeInSeconds + timeShowed};
    // Fetched again, since the image may have been destroyed during the wait.
    Engine::Image* image = imageBg.Get();
    if (!image) {
        Hide(callback);
        co_return;
    }
    // Owned by this notice, so the hide never outlives it.
    Engine::Tw::Fade(*image, kFadeOutAlpha, kFadeOutSeconds).SetTarget(this).OnComplete([this, callback] {
        Hide(callback);
    });
}

void NoAdsPopup::Hide(const Callback& callback) {
    // Hidden before the callback, so a callback that calls Show leaves the notice visible.
    gameObject().SetActive(false);
    if (callback) callback();
}

void NoAdsPopup::OnEnable() { PopupTrace::Record(gameObject().name(), true); }

void NoAdsPopup::OnDisable() { PopupTrace::Record(gameObject().name(), false); }

}  // namespace Halvex::Plink
