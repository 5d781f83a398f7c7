/*
 * Picks a skin to offer, shows its preview and reports how the offer ended. In unlock mode one
 * call chooses and opens; in suggestion mode HasSuggestNewSkin has to draw the skin first, and
 * OnOpenSuggestWhenStartPlay then opens with what it left in skinTypeClaim and skinIdClaim. A
 * claim is handed to SkinController, and the popup stays open until a claim event comes back on
 * the bus.
 */
#include "game/skins/UISkinSuggestPopup.h"

#include "engine/core/World.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Image.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/data/GameData.h"
#include "game/skins/SkinController.h"
#include "game/skins/UISkinShopPopup.h"

namespace Halvex::Plink {

void UISkinSuggestPopup::Awake() { instance = this; }

void UISkinSuggestPopup::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void UISkinSuggestPopup::OnEnable() {
    Popup::OnEnable();
    bus.Subscribe<OnRewardedAdsClaimCatSkinEvent>(this, &UISkinSuggestPopup::OnClaimNewSkinCompleted);
    bus.Subscribe<OnRewardedAdsClaimHouseSkinEvent>(this, &UISkinSuggestPopup::OnClaimNewSkinCompleted);
}

void UISkinSuggestPopup::OnDisable() {
    bus.UnsubscribeAll();
    Popup::OnDisable();
}

// Put together afresh from the current references on each call; the cats go in the order orange,
// green, purple.
SkinPreview UISkinSuggestPopup::Preview() const {
    return {{skeletonCatOrangeDemo, skeletonCatGreenDemo, skeletonCatPurpleDemo}, imageHouseDemo};
}

// --- Opening -------------------------------------------------------------------

void UISkinSuggestPopup::OnOpenSuggestWhenUnlock(SkinPopupSuggestType popupSuggestType) {
    if (SkinController* skins = SkinController::instance.Get()) skins->SetLastUnlockLevelId();
    // Stored before the check below, so a handler of the closed event already finds the type of
    // this opening, even when nothing is shown.
    GameData::SkinPopupSuggestTypeCurrent = popupSuggestType;
    if (!InitSkinToUnlock()) {
        // Nothing to show: the opener goes on as after a decline.
        Signals::Get<SkinSuggestPopupClosedEvent>().Dispatch();
        return;
    }
    InitAndOpen(false);
}

bool UISkinSuggestPopup::InitSkinToUnlock() {
    SkinController* skins = SkinController::instance.Get();
    // A negative id means there is no next skin to unlock.
    if (!skins || skins->NextUnlockSkinId() < 0) return false;
    skinTypeClaim = skins->NextUnlockSkinType();
    skinIdClaim = skins->NextUnlockSkinId();
    if (!Preview().Show(skinTypeClaim, skinIdClaim)) return false;
    // The shop's tab gets its dot only after the preview has worked, and keeps it whether the
    // player claims or declines.
    if (uiSkinShopPopup) uiSkinShopPopup->SetTabNoti(skinTypeClaim);
    return true;
}

// More than a question: when it returns true it has also drawn the skin, stored it for the claim
// and set up the preview. On false the earlier choice stays.
bool UISkinSuggestPopup::HasSuggestNewSkin() {
    SkinController* skins = SkinController::instance.Get();
    if (!skins) return false;
    std::vector<int> cats, houses;
    std::vector<CatSkinSO>& catList = skins->CatSkinData().ListCatSkin;
    for (size_t i = 0; i < catList.size(); ++i) {
        if (!catList[i].CanSuggest()) continue;
        // Writes the list position into the catalogue record itself, as the list is held by
        // reference.
        catList[i].Id = static_cast<int>(i);
        cats.push_back(catList[i].Id);
    }
    std::vector<HouseSkinSO>& houseList = skins->HouseSkinData().ListHouseSkin;
    for (size_t i = 0; i < houseList.size(); ++i) {
        if (!houseList[i].CanSuggest()) continue;
        houseList[i].Id = static_cast<int>(i);
        houses.push_back(houseList[i].Id);
    }
    const int c = static_cast<int>(cats.size()), h = static_cast<int>(houses.size());
    if (c + h == 0) return false;
    // One draw covers both lists, cats first, and relies on the upper end being excluded. With 3
    // cats and 2 houses r runs from 0 to 4: 0 to 2 pick a cat, 3 gives houses[0] and 4 gives
    // houses[1].
    const int r = Engine::World::Current().random().Range(0, c + h);
    skinTypeClaim = r >= c ? SkinType::House : SkinType::Cat;
    skinIdClaim = r >= c ? houses[static_cast<size_t>(r - c)] : cats[static_cast<size_t>(r)];
    Preview().Show(skinTypeClaim, skinIdClaim);
    return true;
}

void UISkinSuggestPopup::OnOpenSuggestWhenStartPlay() {
    GameData::SkinPopupSuggestTypeCurrent = SkinPopupSuggestType::WhenPlay;
    InitAndOpen(true);
}

void UISkinSuggestPopup::InitAndOpen(bool isSuggest) {
    if (imageSkinBox) imageSkinBox->SetEnabled(isSuggest);
    for (const auto& object : listObjForSuggest) {
        if (object) object->SetActive(isSuggest);
    }
    for (const auto& object : listObjForUnlock) {
        if (object) object->SetActive(!isSuggest);
    }
    Engine::GameObject* decline = transButLoseIt.Get();
    if (decline) {
        // Ends a grow left over from an earlier opening, which could otherwise go on changing the
        // scale after it is set to zero. The new one starts 1.5 seconds after opening and is full
        // size at 2.0.
        Engine::Tw::KillTweensOf(decline);
        decline->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    OnOpenImmediately();
    // Not tappable while it has no size: the player sees the skin first.
    if (decline) Engine::Tw::Scale(decline->transform(), 1.0f, kDeclineGrow).SetDelay(kDeclineDelay);
}

// --- Buttons -------------------------------------------------------------------

void UISkinSuggestPopup::OnClaimButtonClicked() {
    // Does not close the popup: a claim that brings no event leaves the offer open, so the player
    // can still decline.
    if (SkinController* skins = SkinController::instance.Get()) skins->OnClaimNewSkin(skinTypeClaim, skinIdClaim);
}

void UISkinSuggestPopup::OnCloseButtonClicked() {
    Signals::Get<SkinSuggestPopupClosedEvent>().Dispatch();
    OnClose();
}

void UISkinSuggestPopup::OnGetMoreSkinsClicked() {
    if (openShopOnSkinPopup) openShopOnSkinPopup();
}

void UISkinSuggestPopup::OnClaimNewSkinCompleted() {
    // The claim events are not tied to this popup's own button, so one that arrives while it is
    // not visible must neither report a claim nor close it.
    if (!gameObject().activeInHierarchy()) return;
    Signals::Get<SkinSuggestPopupClaimedEvent>().Dispatch();
    OnClose();
}

}  // namespace Halvex::Plink
