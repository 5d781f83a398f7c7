/*
 * Slides three toggles out of a button and back, and flips the stored music, sound and vibration
 * flags they show. The isShow flag records the intended state, not the visible one: it turns false
 * as soon as a close starts, while the panel stays active until the slide ends. Opening and
 * closing both kill the running toggle tweens first, so only the latest request moves the toggles.
 * Each click handler stores the flipped flag, redraws its toggle and then applies the setting.
 */
#include "game/ui/SettingPopup.h"

#include <utility>

#include "engine/tween/Tw.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"
#include "game/audio/SoundController.h"
#include "game/audio/Vibration.h"
#include "game/data/GameData.h"
#include "game/ui/BaseButton.h"
#include "game/ui/PopupItem.h"
#include "game/ui/PopupTrace.h"

namespace Halvex::Plink {

namespace {

// Null when the item is gone, which lets callers skip a missing toggle and still handle the
// others.
Engine::RectTransform* RectOf(const Engine::Weak<PopupItem>& item) {
    return item ? &Engine::RectTransform::Of(item->gameObject()) : nullptr;
}

}  // namespace

void SettingPopup::Init() {
    // Killed before the reset, or a slide still running would move the toggles away from (0, 0)
    // again.
    StopToggleTweens();
    // Set directly rather than through SetPanelShown, so the initial hide leaves no popup trace.
    if (panel) panel->SetActive(false);
    RefreshItems();
    isShow = false;
    for (const Engine::Weak<PopupItem>* item : {&musicItem, &soundItem, &vibrateItem}) {
        if (Engine::RectTransform* rect = RectOf(*item)) rect->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void SettingPopup::OnOpen() {
    if (isShow) {
        OnClose();
        return;
    }
    // A close still sliding up must not hide the panel we are opening again.
    StopToggleTweens();
    // The panel is activated before the tweens start, so the whole slide is visible.
    SetPanelShown(true);
    const std::pair<const Engine::Weak<PopupItem>*, float> shows[] = {
        {&musicItem, anchoMusicShow}, {&soundItem, anchoSoundShow}, {&vibrateItem, anchovibrateShow}};
    for (const auto& [item, y] : shows) {
        if (Engine::RectTransform* rect = RectOf(*item)) {
            Engine::Tw::AnchorPosY(*rect, y, kShowSeconds).SetEase(Engine::Ease::OutBack);
        }
    }
    isShow = true;
}

void SettingPopup::OnClose() {
    StopToggleTweens();
    isShow = false;
    // The vibrate toggle is left out here because its tween also carries the step that hides the
    // panel.
    for (const Engine::Weak<PopupItem>* item : {&musicItem, &soundItem}) {
        if (Engine::RectTransform* rect = RectOf(*item)) {
            Engine::Tw::AnchorPosY(*rect, kHiddenY, kHideSeconds).SetEase(Engine::Ease::InBack);
        }
    }
    Engine::RectTransform* last = RectOf(vibrateItem);
    if (!last) {
        // Without a vibrate toggle there is no tween to wait for, so the panel goes at once and
        // the other two are not seen sliding.
        SetPanelShown(false);
        return;
    }
    // All three slides last kHideSeconds, so the end of this one stands for the end of them all.
    Engine::Tw::AnchorPosY(*last, kHiddenY, kHideSeconds).SetEase(Engine::Ease::InBack).OnComplete([this] {
        if (!isShow) SetPanelShown(false);  // reopened meanwhile: the panel stays
    });
}

void SettingPopup::OnSoundButtonClick() {
    const bool enable = !GameData::SoundEnable();
    GameData::SetSoundEnable(enable);
    if (soundItem) soundItem->Refresh(enable);
    if (SoundController* sound = SoundController::instance.Get()) sound->TurnSound(enable);
    // Played last, once the stored flag and the sound controller both have the new state.
    BaseButton::PlayClickSound(kClickVolume);
}

void SettingPopup::OnMusicButtonClick() {
    const bool enable = !GameData::MusicEnable();
    GameData::SetMusicEnable(enable);
    if (musicItem) musicItem->Refresh(enable);
    if (SoundController* sound = SoundController::instance.Get()) sound->TurnMusicBackGround(enable);
}

void SettingPopup::OnVibrateButtonClick() {
    const bool enable = !GameData::VibrateEnable();
    GameData::SetVibrateEnable(enable);
    if (vibrateItem) vibrateItem->Refresh(enable);
    if (enable) Vibration::Vibrate(kVibrateMilliseconds);  // a taste of what was turned on
}

void SettingPopup::RefreshItems() {
    if (musicItem) musicItem->Refresh(GameData::MusicEnable());
    if (soundItem) soundItem->Refresh(GameData::SoundEnable());
    if (vibrateItem) vibrateItem->Refresh(GameData::VibrateEnable());
}

void SettingPopup::StopToggleTweens() {
    for (const Engine::Weak<PopupItem>* item : {&musicItem, &soundItem, &vibrateItem}) {
        if (Engine::RectTransform* rect = RectOf(*item)) Engine::Tw::KillTweensOf(rect);
    }
}

void SettingPopup::SetPanelShown(bool shown) {
    Engine::GameObject* object = panel.Get();
    // A call that changes nothing returns here, so the trace holds real transitions only: closing
    // an already hidden panel adds no entry.
    if (!object || object->activeSelf() == shown) return;
    object->SetActive(shown);
    PopupTrace::Record(object->name(), shown);
}

}  // namespace Halvex::Plink
