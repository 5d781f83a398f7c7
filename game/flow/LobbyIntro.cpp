/*
 * Plays the lobby's entrance as a chain of tweens, skeleton animations and timers. ShowAnimMenu
 * counts the showing and chooses the path: StartAnimationFirst lets the cat run in and hands over
 * to StartAnimationMain once the pick-up time is over, while later showings go there at once.
 * StartAnimationMain leads to PulseStartText, whose endless tween HideStartTextPulse must stop.
 * ResetMainMenu belongs before ShowAnimMenu, since it sets the scales the play and levels buttons
 * grow from.
 */
#include "game/flow/LobbyIntro.h"

#include <string>
#include <string_view>

#include "engine/tween/Tw.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"
#include "game/core/Const.h"
#include "game/core/Keys.h"
#include "game/core/TaskUtil.h"
#include "game/data/GameData.h"
#include "game/ui/UISkeletonGraphic.h"
#include "game/skins/SkinController.h"

namespace Halvex::Plink {

namespace {

using Engine::GameObject;

// The lobby's skeleton animations, all on track 0.
constexpr std::string_view kCatRun = "run";
constexpr std::string_view kCatIdle = "idle";
constexpr std::string_view kCatPickUp = "gap.meo.con";
constexpr std::string_view kKittenIdle = "idle";
constexpr std::string_view kKittenPickedUp = "me.gap.len";
constexpr std::string_view kKittenHeldIdle = "me.gap.len.idle";

void SetObjectScale(const Engine::Weak<GameObject>& object, float scale) {
    if (object) object->transform().SetLocalScale({scale, scale, 1.0f});
}

void Play(const Engine::Weak<UISkeletonGraphic>& skeleton, std::string_view animation, bool loop) {
    if (skeleton) skeleton->AnimationState().SetAnimation(0, animation, loop);
}

// From the mirrored side, off the screen's edge the button is anchored to;
// `home` keeps where it slides to.
void SlideIn(Engine::RectTransform& rect, Engine::Vec2& home, float delay) {
    // Home is read before the button moves, or the target would be lost. With home x 80 the button
    // starts at x -80 and slides to 80. A call during a slide would take an in-between position as
    // home, so Menu::BackToMainFromOtherPopup asks hasAnimButSkinShop first.
    home = rect.anchoredPosition();
    rect.SetAnchoredPosition({-home.x, home.y});
    Engine::Tw::AnchorPosX(rect, home.x, LobbyIntro::kSideButtonSeconds).SetDelay(delay).SetEase(Engine::Ease::OutBack);
}

}  // namespace

void LobbyIntro::ResetMainMenu() {
    SetObjectScale(ButtonSettingGO, 1.0f);
    SetObjectScale(ButtonLstLevelGO, 0.0f);
    SetObjectScale(ButtonPlayGO, 0.0f);
    SetObjectScale(startTextGO, 1.0f);
}

void LobbyIntro::ShowAnimMenu() {
    isPlayingAnimShow = true;
    // The flag holds for 0.25 s of delay plus 0.5 s of tween, 0.75 s together, until OnComplete
    // clears it. Without the button there is no tween to do so, hence the else branch.
    if (ButtonSettingGO) {
        Engine::Tw::KillTweensOf(ButtonSettingGO.Get());
        Engine::Tw::Scale(ButtonSettingGO->transform(), 1.0f, kButtonPopSeconds)
            .SetDelay(kSettingButtonDelay)
            .SetEase(Engine::Ease::OutBack)
            .OnComplete([this] { isPlayingAnimShow = false; });
    } else {
        isPlayingAnimShow = false;
    }
    ++uiMainShowNum;
    if (uiMainShowNum == 1) {
        StartAnimationFirst();  // only the first showing has the cat run in
    } else {
        StartAnimationMain();
    }
}

void LobbyIntro::StartAnimationFirst() {
    UpdateAnimSkin();
    UISkeletonGraphic* cat = catOrange.Get();
    if (!cat) {
        StartAnimationMain();
        return;
    }
    Engine::RectTransform& rect = Engine::RectTransform::Of(cat->gameObject());
    // Read before the cat is moved to the start of its run, so that it ends where the layout put
    // it.
    const float homeX = rect.anchoredPosition().x;
    rect.SetAnchoredPosition({kCatRunInFromX, rect.anchoredPosition().y});
    Play(catOrange, kCatRun, true);
    Play(kittenOrange, kKittenIdle, true);
    Engine::Tw::AnchorPosX(rect, homeX, kCatRunInSeconds).OnComplete([this] {
        Play(catOrange, kCatPickUp, false);
        Play(kittenOrange, kKittenPickedUp, false);
        TaskUtil::Schedule(this, [this] { StartAnimationMain(); }, Const::TimeOfAnimPickup);
    });
}

void LobbyIntro::StartAnimationMain() {
    for (const Engine::Weak<GameObject>* button : {&ButtonLstLevelGO, &ButtonPlayGO}) {
        if (!*button) continue;
        (*button)->SetActive(true);
        Engine::Tw::KillTweensOf(button->Get());
        Engine::Tw::Scale((*button)->transform(), 1.0f, kButtonPopSeconds).SetEase(Engine::Ease::OutBack);
    }
    if (startTextGO) {
        // A pulse or pop-in left from an earlier showing would drive the same scale. The new
        // pop-in ends after 0.75 s + 1 s = 1.75 s, and then the pulse begins.
        HideStartTextPulse();
        Engine::Tw::Scale(startTextGO->transform(), 1.0f, kStartTextSeconds)
            .SetDelay(kStartTextDelay)
            .SetEase(Engine::Ease::OutBack)
            .OnComplete([this] { PulseStartText(); });
    }
    Play(catOrange, kCatIdle, true);
    Play(kittenOrange, kKittenHeldIdle, true);
}

void LobbyIntro::PulseStartText() {
    if (!startTextGO) return;
    tweenerStartText = Engine::Tw::Scale(startTextGO->transform(), kStartTextPulseScale, kStartTextPulseSeconds)
                           .SetLoops(-1, Engine::LoopType::Yoyo)
                           .SetEase(Engine::Ease::Linear);
}

void LobbyIntro::UpdateAnimSkin() {
    const std::string skin = SkinController::CatSkinNameFor(CatType::Orange);
    for (UISkeletonGraphic* skeleton : {catOrange.Get(), kittenOrange.Get()}) {
        if (!skeleton) continue;
        skeleton->Initialize();
        skeleton->Skeleton().SetSkin(skin);
        // The slots go back to the setup pose so that they take their attachments from the new
        // skin; Apply then poses the skeleton again.
        skeleton->Skeleton().SetSlotsToSetupPose();
        skeleton->Apply();
    }
}

void LobbyIntro::ShowButtonSkinShop() {
    hasAnimButSkinShop = false;
    if (Engine::RectTransform* rect = rectButtonSkinShop.Get()) SlideIn(*rect, startPosOfButSkinShop, kSkinShopButtonDelay);
}

void LobbyIntro::ShowButtonShop() {
    if (Engine::RectTransform* rect = rectButtonShop.Get()) SlideIn(*rect, startPosOfButShop, kShopButtonDelay);
}

// Relies on an earlier ShowButtonSkinShop, which stores the home position. Killing the tween
// leaves the button where it was, on the mirrored side during the 2 s delay, so it is then put at
// its home.
void LobbyIntro::SettleButtonSkinShop() {
    Engine::RectTransform* rect = rectButtonSkinShop.Get();
    if (!rect) return;
    Engine::Tw::KillTweensOf(rect);
    rect->SetAnchoredPosition(startPosOfButSkinShop);
}

void LobbyIntro::HideStartTextPulse() {
    tweenerStartText.Kill();
    // The start text's pop-in would start the pulse again when it ends.
    if (startTextGO) Engine::Tw::KillTweensOf(startTextGO.Get());
}

}  // namespace Halvex::Plink
