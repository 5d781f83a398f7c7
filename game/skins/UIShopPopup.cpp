/*
 * Runs the shop's coin tab: it sells a randomly drawn skin for coins and offers coins for a
 * rewarded ad. A purchase draws the skin first, stages it with the payment, then plays the mole,
 * the gift and the claim panel; the skin is handed over when the player presses claim.
 * skinTypeClaim and skinIdClaim carry the drawn skin between these steps, and isButtonDisable
 * blocks further clicks meanwhile. If the sequence is cut short, the pending entry in GameData
 * lets OnOpen bring the claim panel back.
 */
#include "game/skins/UIShopPopup.h"

#include "engine/core/World.h"
#include "engine/platform/Trace.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "game/audio/SoundController.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/core/TaskUtil.h"
#include "game/data/GameData.h"
#include "game/data/Wallet.h"
#include "game/skins/SkinController.h"
#include "game/skins/SkinPreview.h"
#include "game/skins/UISkinShopPopup.h"
#include "game/ui/UISkeletonGraphic.h"

namespace Halvex::Plink {

namespace {

void SetActive(const Engine::Weak<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetScale(const Engine::Weak<Engine::GameObject>& object, float scale) {
    if (object) object->transform().SetLocalScale({scale, scale, scale});
}

void Play(const Engine::Weak<UISkeletonGraphic>& skeleton, std::string_view name, bool loop) {
    if (UISkeletonGraphic* s = skeleton.Get()) s->AnimationState().SetAnimation(0, name, loop);
}

constexpr std::string_view kCatClaim = "Cat";
constexpr std::string_view kHouseClaim = "House";

// The candidates of a draw: coin skins neither owned nor worn, their ids noted.
template <class Skin>
std::vector<Skin*> CoinCandidates(std::vector<Skin>& list) {
    std::vector<Skin*> found;
    for (size_t i = 0; i < list.size(); ++i) {
        Skin& skin = list[i];
        if (!skin.UseCoin() || skin.IsCollected() || skin.IsActived()) continue;
        // The catalogue index is noted because positions in the result differ: coin skins at
        // indices 2 and 5 land at 0 and 1. The returned pointers refer into the catalogue's vector
        // and hold while it is not resized.
        skin.Id = static_cast<int>(i);
        found.push_back(&skin);
    }
    return found;
}

// Finds the current index of a saved skin. A claim is stored by prefix and name, so it survives a
// reordering of the catalogue.
template <class Skin>
int FindByKey(const std::vector<Skin>& list, std::string_view prefix, std::string_view name) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].KeyPrefix == prefix && list[i].SkinName == name) return static_cast<int>(i);
    }
    return -1;
}

// Named so that scripts can wait for each step of a purchase.
void TraceShop(std::string_view step) {
    Engine::Trace::Record(Engine::Trace::kState, {{"name", "Shop" + std::string(step)}});
}

}  // namespace

void UIShopPopup::OnEnable() {
    bus.Subscribe<OnRewardedAdsEarnCoinEvent>(this, &UIShopPopup::OnEarnedByRewardedSuccess);
    bus.Subscribe<OnRewardedShowFailEvent>(this, &UIShopPopup::EnableButton);
    bus.Subscribe<OnRewardedDismissedEvent>(this, &UIShopPopup::EnableButton);
    bus.Subscribe<OnRewardedTimeCounterChangeStatusEvent>(this, &UIShopPopup::RefreshRewardedButtonStatus);
}

void UIShopPopup::OnDisable() { bus.UnsubscribeAll(); }

void UIShopPopup::FixedUpdate() {
    // hasTimeCounter is the value cached by RefreshRewardedButtonStatus, so the text is not
    // touched while no countdown is on show.
    if (!hasTimeCounter || !textTimeCounter) return;
    if (Wallet* wallet = Wallet::instance.Get()) textTimeCounter->SetText(wallet->RewardedTimeCounterString());
}

void UIShopPopup::OnOpen() {
    // Ends a purchase animation left over from an earlier opening; a skin bought then comes back
    // through the pending claim below.
    StopAllRoutines();
    SetActive(purchasePanelGO, false);
    RefreshCoin();
    RefreshRewardedButtonStatus();
    MoleIdle();
    ShowMessage("Idle");
    // Has to follow RefreshCoin, which clears isButtonDisable. Set earlier, the block would be
    // lost and another skin could be bought behind the open claim panel.
    if (ResumePendingClaim()) isButtonDisable = true;
}

void UIShopPopup::MoleIdle() { Play(skeletonMole, animMoleIdle, true); }

void UIShopPopup::ShowMessage(std::string_view state) {
    if (Engine::Animator* animator = animatorTextNotEnoughCoin.Get()) animator->Play(state);
    if (state != "Idle") TraceShop(state);
}

void UIShopPopup::RefreshCoin() {
    if (Wallet* wallet = Wallet::instance.Get()) {
        if (textCoinPurchase) textCoinPurchase->SetText(Engine::FormatN0(wallet->CurrentCoinToPurchase()));
        if (textCoinRewarded) textCoinRewarded->SetText("+" + Engine::FormatN0(wallet->CurrentCoinEarnRewarded()));
    }
    // Buttons are released here even without a wallet, so a call to this method also ends the wait
    // for a claim or a reward.
    isButtonDisable = false;
}

void UIShopPopup::RefreshRewardedButtonStatus() {
    const Wallet* wallet = Wallet::instance.Get();
    hasTimeCounter = wallet && wallet->HasTimeCounter();
    SetActive(rewardedEarnPanelGO, !hasTimeCounter);
    SetActive(rewardedTimeCounterPanelGO, hasTimeCounter);
}

// --- Buying a random skin ----------------------------------------------------------

void UIShopPopup::OnPurchaseButtonClicked() {
    if (isButtonDisable) return;
    // The draw comes before the price check, so having nothing left to sell is reported ahead of
    // having too few coins.
    if (!HasRandomSkinToPurchase()) {
        skinIdClaim = -1;
        ShowMessage("ShowComingSoon");
        return;
    }
    // Stays set on the success path until the claim calls RefreshCoin; the two failing paths below
    // clear it themselves.
    isButtonDisable = true;
    Wallet* wallet = Wallet::instance.Get();
    const int price = wallet ? wallet->CurrentCoinToPurchase() : 0;
    if (!wallet || !wallet->CanPurchase(price)) {
        ShowMessage("ShowNotEnough");
        isButtonDisable = false;
        return;
    }
    // The drawn skin rides in the purchase's own commit.
    GameData::StagePendingSkinClaim(ClaimText());
    if (!wallet->DoPurchase(kItemName, price)) {
        // Withdraws the staged skin, or a later opening could offer one that was not paid for.
        GameData::ClearPendingSkinClaim();
        isButtonDisable = false;
        return;
    }
    StartRoutine(DoPlayPurchaseAnim());
}

bool UIShopPopup::HasRandomSkinToPurchase() {
    SkinController* skins = SkinController::instance.Get();
    if (!skins) return false;
    const std::vector<CatSkinSO*> cats = CoinCandidates(skins->CatSkinData().ListCatSkin);
    const std::vector<HouseSkinSO*> houses = CoinCandidates(skins->HouseSkinData().ListHouseSkin);
    const int c = static_cast<int>(cats.size()), h = static_cast<int>(houses.size());
    if (c + h == 0) return false;
    // One draw covers both lists laid end to end, and the upper bound must be exclusive. With 3
    // cats and 2 houses r runs from 0 to 4: r = 2 takes cats[2] and r = 4 takes houses[1].
    const int r = Engine::World::Current().random().Range(0, c + h);
    if (r >= c) {
        skinTypeClaim = SkinType::House;
        skinIdClaim = houses[static_cast<size_t>(r - c)]->Id;
    } else {
        skinTypeClaim = SkinType::Cat;
        skinIdClaim = cats[static_cast<size_t>(r)]->Id;
    }
    // The preview is prepared while the claim panel has yet to open, so the panel shows the right
    // skin from its first frame.
    ShowPreview(skinTypeClaim, skinIdClaim);
    return true;
}

void UIShopPopup::ShowPreview(SkinType type, int skinId) {
    SkinPreview preview{{skeletonCatOrangeDemo, skeletonCatGreenDemo, skeletonCatPurpleDemo}, imageHouseDemo};
    preview.Show(type, skinId);
}

std::string UIShopPopup::ClaimText() const {
    SkinController* skins = SkinController::instance.Get();
    const SkinSO* skin = nullptr;
    if (skins) {
        skin = skinTypeClaim == SkinType::House ? static_cast<const SkinSO*>(skins->HouseSkinData().At(skinIdClaim))
                                                : skins->CatSkinData().At(skinIdClaim);
    }
    // Empty when the controller or the skin is missing; ResumePendingClaim treats an empty text as
    // no claim.
    if (!skin) return {};
    return std::string(skinTypeClaim == SkinType::House ? kHouseClaim : kCatClaim) + ":" + skin->KeyPrefix + ":" +
           skin->SkinName;
}

// A purchase whose claim never came: the claim panel again, the skin already drawn.
bool UIShopPopup::ResumePendingClaim() {
    const std::string claim = GameData::GetPendingSkinClaim();
    SkinController* skins = SkinController::instance.Get();
    // For "Cat:a:b" first is 3 and second is 5, giving the prefix "a" and the name "b". The name
    // takes the rest of the text and may hold colons, but the prefix may not. With no colon at
    // all, both searches fail and the claim is ignored.
    const size_t first = claim.find(':'), second = claim.find(':', first == std::string::npos ? 0 : first + 1);
    if (claim.empty() || !skins || second == std::string::npos) return false;
    const std::string_view text(claim);
    const std::string_view kind = text.substr(0, first), prefix = text.substr(first + 1, second - first - 1),
                           name = text.substr(second + 1);
    const bool house = kind == kHouseClaim;
    const int id = house ? FindByKey(skins->HouseSkinData().ListHouseSkin, prefix, name)
                         : FindByKey(skins->CatSkinData().ListCatSkin, prefix, name);
    if (id < 0) return false;  // a skin no longer sold: the entry stays for a catalogue that has it
    skinTypeClaim = house ? SkinType::House : SkinType::Cat;
    skinIdClaim = id;
    ShowPreview(skinTypeClaim, skinIdClaim);
    SetActive(purchasePanelGO, true);
    SetActive(giftPanelGO, false);
    // An earlier ShowClaimPanel may have left these shrunk, and no tween runs on this path, so
    // full size is set directly.
    SetScale(skinResultGO, 1.0f);
    SetScale(buttonClaimGO, 1.0f);
    SetActive(claimPanelGO, true);
    TraceShop("PendingClaim");
    return true;
}

Engine::Routine UIShopPopup::DoPlayPurchaseAnim() {
    if (SoundController* sound = SoundController::instance.Get()) sound->PlayMoleSounds();
    // Names and times are paired by index, so the time list needs at least as many entries as the
    // name list.
    for (size_t i = 0; i < animMoleGivesGiftStr.size(); ++i) {
        Play(skeletonMole, animMoleGivesGiftStr[i], false);
        co_await Engine::Wait{animMoleGivesGiftTime[i]};
    }
    ShowPucharseSuccessPanel();
    co_await Engine::Wait{kMoleBackToIdle};
    MoleIdle();
}

void UIShopPopup::ShowPucharseSuccessPanel() {
    // The last purchase shrank the gift to nothing, so its scale is restored before it is shown
    // again.
    SetScale(giftPanelGO, 1.0f);
    SetActive(purchasePanelGO, true);
    SetActive(giftPanelGO, true);
    SetActive(claimPanelGO, false);
    if (skeletonGift) {
        skeletonGift->gameObject().SetActive(true);
        Play(skeletonGift, "idle2", true);
    }
    TraceShop("Gift");
    TaskUtil::Schedule(this, [this] { PlayGiftOpening(); }, kGiftOpenDelay);
}

void UIShopPopup::PlayGiftOpening() {
    TaskUtil::Schedule(
        this,
        [] {
            if (SoundController* sound = SoundController::instance.Get()) sound->PlayGiftOpen();
        },
        kGiftOpenSoundDelay);
    Play(skeletonGift, "open1", false);
    // Counted from the start of the opening animation, like the sound's delay above, not from the
    // end of the sound.
    TaskUtil::Schedule(this, [this] { ShowClaimPanel(); }, kClaimPanelDelay);
}

void UIShopPopup::ShowClaimPanel() {
    SetScale(skinResultGO, 0.3f);
    SetScale(buttonClaimGO, 0.0f);
    SetActive(claimPanelGO, true);
    if (Engine::GameObject* gift = giftPanelGO.Get()) Engine::Tw::Scale(gift->transform(), 0.0f, 1.0f).SetDelay(0.5f);
    Engine::Weak<Engine::GameObject> button = buttonClaimGO;
    if (Engine::GameObject* result = skinResultGO.Get()) {
        // The result grows past full size and settles after 0.6 s; the button then waits 1 s and
        // grows for 0.5 s, reaching full size about 2.1 s after the panel opens. The callback
        // holds the button weakly because it may be gone by then.
        Engine::Tw::Scale(result->transform(), 1.0f, 0.6f).SetEase(Engine::Ease::OutBack).OnComplete([button] {
            if (button) Engine::Tw::Scale(button->transform(), 1.0f, 0.5f).SetDelay(1.0f);
        });
    }
    TraceShop("ClaimPanel");
}

void UIShopPopup::OnClaimButtonClicked() {
    // Together with the reset to -1 below, this makes a second press do nothing.
    if (skinIdClaim < 0) return;
    GameData::SkinIdToProcess = skinIdClaim;
    const SkinType type = skinTypeClaim;
    if (type == SkinType::House) {
        Signals::Get<OnClaimHouseSkinEvent>().Dispatch();
    } else {
        Signals::Get<OnClaimCatSkinEvent>().Dispatch();
    }
    // Cleared after the event is dispatched, so an interruption before that leaves the claim to be
    // resumed.
    GameData::ClearPendingSkinClaim();
    if (uiSkinShopPopup) uiSkinShopPopup->SetTabNoti(type);
    skinIdClaim = -1;
    SetActive(purchasePanelGO, false);
    RefreshCoin();
}

// --- Free coins ----------------------------------------------------------------------

void UIShopPopup::OnViewRewardedToEarnCoinButtonClicked() {
    if (isButtonDisable || hasTimeCounter) return;
    // Blocks purchases as well until the ad is rewarded, dismissed or fails to show.
    isButtonDisable = true;
    if (uiSkinShopPopup) SkinShopLinks::Call(uiSkinShopPopup->menu.onViewRewardedToEarnCoin);
}

void UIShopPopup::OnEarnedByRewardedSuccess() {
    // The coin texts and the buttons wait for this delay, while the ad count is updated at once.
    TaskUtil::Schedule(this, [this] { RefreshCoin(); }, kRefreshAfterReward);
    if (uiSkinShopPopup) SkinShopLinks::Call(uiSkinShopPopup->menu.updateTotalRewardedAds);
}

}  // namespace Halvex::Plink
