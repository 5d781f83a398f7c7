#include "game/flow/WinFailPopup.h"

#include <algorithm>
#include <cmath>


#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/World.h"
#include "engine/platform/Trace.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "game/audio/SoundController.h"
#include "game/core/Const.h"
#include "game/core/Events.h"
#include "game/core/Keys.h"
#include "game/core/Signals.h"
#include "game/core/Strings.h"
#include "game/core/TaskUtil.h"
#include "game/data/EarnCoinItem.h"
#include "game/data/GameData.h"
#include "game/data/LevelManager.h"
#include "game/data/UnpaidWinReward.h"
#include "game/data/Wallet.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/WinMultiplyCoin.h"
#include "game/ui/UISkeletonGraphic.h"
#include "game/skins/SkinController.h"
#include "game/skins/SkinPreview.h"

namespace Halvex::Plink {

namespace {

constexpr float kProgressScaleSeconds = 0.5f;
constexpr float kCoinButtonSeconds = 0.5f;
constexpr float kFailPanelSeconds = 0.5f;

template <size_t N>
std::string_view Pick(const std::array<std::string_view, N>& list) {
    return list[static_cast<size_t>(Engine::World::Current().random().Range(0, static_cast<int>(N)))];
}

void SetActive(const Engine::Weak<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

template <class T>
void SetActive(const Engine::Weak<T>& component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

void SetScale(Engine::Transform& transform, float scale) { transform.SetLocalScale({scale, scale, scale}); }

// The active cat skins by colour, as the skin catalogue stores them.
std::string StoredSkinName(int catType) {
    switch (catType) {
        case 0: return GameData::GetSkinName(Keys::SkinCatOrangeKey, "orange");
        case 1: return GameData::GetSkinName(Keys::SkinCatGreenKey, "green");
        default: return GameData::GetSkinName(Keys::SkinCatPurpleKey, "purple");
    }
}

void Dress(UISkeletonGraphic& view, const std::string& skin) {
    view.Skeleton().SetSkin(skin);
    view.Skeleton().SetSlotsToSetupPose();
    view.Apply();
}

void PlayLoop(const Engine::Weak<UISkeletonGraphic>& view, std::string_view animation) {
    if (!view) return;
    view->gameObject().SetActive(true);
    view->AnimationState().SetAnimation(0, animation, true);
    view->Apply();
}

void PlaySound(const char* list, float volume) {
    if (SoundController::instance) SoundController::instance->PlaySfxFromList(list, volume);
}

}  // namespace

void WinFailPopup::OnOpen() {
    const GamePlayController* flow = GamePlayController::instance.Get();
    OpenResults(flow && flow->CurrentLevelStatus() == GameStatus::Win);
}

void WinFailPopup::OpenResults(bool won) {
    isLeaving = false;
    coinsPaid = false;
    coinButtonShown = false;
    isWin = won;

    SetActive(tranUnlockProgressPanel, false);
    SetActive(imageEffectOverlayForMultiplyGO, false);
    HideSkeletons();
    const int views = static_cast<int>(listSkeletonWinCatMom.size());
    randomIndexAnim = views > 0 ? Engine::World::Current().random().Range(0, views) : 0;

    EnableImageOverlayButton(true);
    SetActive(failPanelGO, !isWin);
    SetActive(winPanelGO, isWin);
    if (isWin) {
        ShowWinPanel();
    } else {
        ShowFailPanel();
    }
    menu.HideAllUI();
}

void WinFailPopup::OnClose() {
    SetActive(WinPatical, false);
    Popup::OnClose();
}

void WinFailPopup::HideSkeletons() {
    for (auto* list : {&listSkeletonWinCatMom, &listSkeletonWinKitten, &listSkeletonFailKitten}) {
        for (const auto& view : *list) SetActive(view, false);
    }
}

void WinFailPopup::ChooseWinCoins() {
    if (isFirstWin) {
        const auto& bands = Const::BonusCoinLevelIndex;
        // The last band is open-ended: a level past every bound still earns its bonus.
        size_t band = bands.size() - 1;
        for (size_t i = 0; i < bands.size(); ++i) {
            if (bands[i] >= lvId) {
                band = i;
                break;
            }
        }
        const int inLevel = Wallet::instance ? Wallet::instance->CoinInLevel() : 0;
        coinNormalNum = inLevel + Const::BonusCoinNum[band];
        coinItemName = EarnCoinItem::WinNormal;
    } else {
        coinNormalNum = kRepeatWinCoins;
        coinItemName = EarnCoinItem::WinAgain;
    }
}

void WinFailPopup::ShowWinPanel() {
    lvId = GameData::LevelIdDisplay();
    isFirstWin = !GameData::HasWinLevel(lvId);
    if (textTitle) textTitle->SetText(std::string(Pick(Strings::WinTitles)));
    ChooseWinCoins();

    // Skin preview: shown only with a skin to unlock next, which the skin catalogue names.
    if (imageProgressUnlockSkinFront) imageProgressUnlockSkinFront->fillAmount = 0.0f;
    SetActive(imageHouseDemo, false);
    SetActive(skeletonCatRedDemo, false);
    SetActive(skeletonCatBlueDemo, false);
    SetActive(skeletonCatPurpleDemo, false);
    if (const SkinController* skins = SkinController::instance.Get(); skins && skins->NextUnlockSkinId() > 0) {
        const SkinPreview preview{{skeletonCatRedDemo, skeletonCatBlueDemo, skeletonCatPurpleDemo}, imageHouseDemo};
        preview.Show(skins->NextUnlockSkinType(), skins->NextUnlockSkinId());
    }

    SetActive(winAnimPanelGO, true);
    SetActive(failAnimPanelGO, false);
    SetActive(winNormalPanelGO, !isFirstWin);
    SetActive(winMutilplyPanelGO, isFirstWin);

    const std::string label = "+" + Engine::FormatN0(coinNormalNum);
    if (isFirstWin) {
        if (textNormalMultiplyCoin) textNormalMultiplyCoin->SetText(label);
        if (multiplyCoin) {
            multiplyCoin->normalCoin = coinNormalNum;
            multiplyCoin->Initialize();
            multiplyCoin->gameObject().SetActive(true);
        }
        GameData::SetWinLevel(lvId);
    } else {
        if (textNormalCoin) textNormalCoin->SetText(label);
        SetActive(multiplyCoin, false);
        EnableImageOverlayButton(false);
    }
    // Kept (and the win with it, flushed) before anything can close the popup.
    UnpaidWinReward::Keep(coinNormalNum, coinItemName);

    UpdateAnimSkin();
    const std::string_view cheer = Pick(Const::StringWins);
    if (randomIndexAnim < static_cast<int>(listSkeletonWinCatMom.size())) {
        PlayLoop(listSkeletonWinCatMom[static_cast<size_t>(randomIndexAnim)], cheer);
    }
    if (randomIndexAnim < static_cast<int>(listSkeletonWinKitten.size())) {
        PlayLoop(listSkeletonWinKitten[static_cast<size_t>(randomIndexAnim)], cheer);
    }
    if (transGetNormalCoinButton) SetScale(transGetNormalCoinButton->transform(), 0.0f);

    Popup::OnOpen();

    SetActive(WinPatical, true);
    PlaySound("StageSuccess", 0.8f);
    if (const auto percent = menu.NextUnlockPercent()) {
        ShowSkinProgress(percent->first, percent->second);
    } else {
        if (winAnimPanelGO) winAnimPanelGO->transform().SetLocalScale(animScaleWinNormal);
        // Without skin progress the rating is still offered, before the coins.
        RatingCheck();
    }
}

void WinFailPopup::ShowFailPanel() {
    SetActive(animBoxGO, true);
    if (textTitle) textTitle->SetText(std::string(Pick(Strings::FailTitles)));
    SetActive(failAnimPanelGO, true);
    SetActive(winAnimPanelGO, false);
    UpdateAnimSkin();
    if (randomIndexAnim < static_cast<int>(listSkeletonFailKitten.size())) {
        PlayLoop(listSkeletonFailKitten[static_cast<size_t>(randomIndexAnim)], Pick(Const::StringKittenLose));
    }
    SetActive(failPanelGO, false);
    SetActive(buttonSkip, true);
    if (buttonLevelList) SetScale(buttonLevelList->transform(), 0.0f);

    Popup::OnOpen();

    if (failPanelGO) {
        failPanelGO->SetActive(true);
        SetScale(failPanelGO->transform(), 0.5f);
        Engine::Tw::Scale(failPanelGO->transform(), 1.0f, kFailPanelSeconds);
    }
    if (buttonLevelList) Engine::Tw::Scale(buttonLevelList->transform(), 1.0f, 0.5f).SetDelay(0.5f);
    EnableImageOverlayButton(false);
    if (animatorSkip) animatorSkip->SetTrigger("Other");
    PlaySound("StageFail", 1.0f);
}

void WinFailPopup::ShowSkinProgress(int from, int to) {
    if (winAnimPanelGO) winAnimPanelGO->transform().SetLocalScale(animScaleWinHasProgress);
    SetActive(imageEffectOverlayForMultiplyGO, true);
    ShowProgressCounter(from);
    if (imageProgressUnlockSkinFront) imageProgressUnlockSkinFront->fillAmount = static_cast<float>(from) / 100.0f;
    if (!tranUnlockProgressPanel) {
        ShowCoinButton();
        return;
    }
    Engine::Transform& panel = tranUnlockProgressPanel->transform();
    panel.gameObject().SetActive(true);
    SetScale(panel, 0.5f);
    Engine::Tw::Scale(panel, 1.0f, kProgressScaleSeconds).OnComplete([this, from, to] {
        percentProgressStart = from;
        percentProgressEnd = to;
        timeRunningProgress = 0.0f;
        isRunningProgress = true;
        if (Engine::Image* fill = imageProgressUnlockSkinFront.Get()) {
            Engine::Tw::To([fill] { return fill->fillAmount; }, [fill](float v) { fill->fillAmount = v; },
                           static_cast<float>(to) / 100.0f, kProgressScaleSeconds, fill);
        }
        TaskUtil::Schedule(
            this,
            [this, to] {
                // An opened suggestion shows the coin button when it closes.
                if (to >= 100) {
                    if (!menu.OpenSkinSuggestWhenUnlock()) ShowCoinButton();
                } else {
                    RatingCheck();
                }
            },
            kProgressScaleSeconds);
    });
}

void WinFailPopup::ShowProgressCounter(int percent) {
    if (textProgressUnlock) textProgressUnlock->SetText(Engine::Format("{0}%", percent));
}

void WinFailPopup::FixedUpdate() {
    if (!isRunningProgress) return;
    timeRunningProgress += static_cast<float>(Engine::World::Current().time().fixedDeltaTime);
    int value = percentProgressEnd;
    if (timeRunningProgress >= timeRunningProgressTotal || timeRunningProgressTotal <= 0.0f) {
        isRunningProgress = false;
    } else {
        value = percentProgressStart + static_cast<int>(std::floor(timeRunningProgress / timeRunningProgressTotal *
                                                                   static_cast<float>(percentProgressEnd - percentProgressStart)));
        percentProgressStart = value;
    }
    ShowProgressCounter(value);
}

void WinFailPopup::RatingCheck() {
    if (!GameData::HasRate() && lvId >= RateLevel()) menu.OpenRatingPopup();
    ShowCoinButton();
}

int WinFailPopup::RateLevel() const { return menu.rateLevel ? menu.rateLevel() : kDefaultRateLevel; }

void WinFailPopup::ShowCoinButton() {
    if (coinButtonShown) return;
    coinButtonShown = true;
    EnableImageOverlayButton(false);
    float wait = 0.5f;
    if (isFirstWin && multiplyCoin) {
        multiplyCoin->OnStart(coinNormalNum);
        wait = 1.0f;
    }
    if (!transGetNormalCoinButton) return;
    Engine::Transform& button = transGetNormalCoinButton->transform();
    SetScale(button, 0.0f);
    Engine::Tw::Scale(button, 1.0f, kCoinButtonSeconds).SetDelay(wait).SetEase(Engine::Ease::OutBack);
}

bool WinFailPopup::BeginLeaving() {
    if (isLeaving) return false;
    isLeaving = true;
    return true;
}

void WinFailPopup::NoteLeaving(std::string_view navigation) {
    Engine::Trace::Record(Engine::Trace::kState, {{"results", navigation}});
}

void WinFailPopup::NoteCoinsPaid() {
    coinsPaid = true;
    UnpaidWinReward::Clear();
}

void WinFailPopup::PayBaseCoins() {
    if (!isWin || coinsPaid) return;
    if (Wallet::instance) Wallet::instance->AddCoins(coinNormalNum, coinItemName);
    NoteCoinsPaid();
}

void WinFailPopup::OnBackKey() {
    if (isLeaving) return;
    // A claim waiting for its ad holds the popup as the blocker does.
    if (isFirstWin && multiplyCoin && multiplyCoin->isClickReward) return;
    OnLevelListButtonClicked();
}

void WinFailPopup::OnRestartButtonClicked() {
    if (!BeginLeaving()) return;
    PayBaseCoins();
    NoteLeaving("RestartLevel");
    menu.OnEndLevelRestartButtonClicked(true);
}

void WinFailPopup::OnNextLevelButtonClick() {
    if (!BeginLeaving()) return;
    PayBaseCoins();
    NoteLeaving("NextLevel");
    menu.OnEndLevelNextButtonClicked();
}

void WinFailPopup::OnLevelListButtonClicked() {
    if (!BeginLeaving()) return;
    PayBaseCoins();
    if (isWin) {
        const int current = GameData::levelData.Current;
        if (LevelManager* catalogue = LevelManager::instance.Get()) catalogue->UpdateCurrentLevel(current + 1);
        if (GameData::UserLevelMax() < current + 2) GameData::SetUserLevelMax(current + 2);
    }
    NoteLeaving("LevelPopup");
    menu.CheckToShowIntersBeforeLevelListPopup(true);
}

void WinFailPopup::OnSkipButtonClicked() {
    if (GamePlayController* flow = GamePlayController::instance.Get()) flow->OnSkipLevel();
}

void WinFailPopup::OnGetCoinNormalClicked() {
    // A claim waiting for its ad, or coins already paid, keep this tap from paying twice.
    if (isLeaving || coinsPaid) return;
    if (isFirstWin && multiplyCoin && multiplyCoin->isClickReward) return;
    if (multiplyCoin) multiplyCoin->DoPause();
    EnableImageOverlayButton(true);
    PayBaseCoins();
    WaitToNextLevel();
}

void WinFailPopup::WaitToNextLevel() {
    if (!BeginLeaving()) return;
    // Owned by the popup: closing it first cancels the move.
    TaskUtil::Schedule(
        this,
        [this] {
            NoteLeaving("NextLevel");
            menu.OnEndLevelNextButtonClicked();
        },
        kNextLevelDelaySeconds);
}

void WinFailPopup::EnableImageOverlayButton(bool enable) { SetActive(buttonDisableOverlayGO, enable); }

void WinFailPopup::UpdateAnimSkin() {
    for (auto* list : {&listSkeletonWinCatMom, &listSkeletonWinKitten, &listSkeletonFailKitten}) {
        for (size_t i = 0; i < list->size() && i < 3; ++i) {
            const int catType = static_cast<int>(i);
            const std::string skin = menu.activeCatSkinName ? menu.activeCatSkinName(catType) : StoredSkinName(catType);
            if (UISkeletonGraphic* view = (*list)[i].Get()) Dress(*view, skin);
        }
    }
}

void WinFailPopup::OnAdsSkipEventCall() { OnClose(); }

void WinFailPopup::OnCloseNewSkinClaimedPopup() {
    if (isActiveAndEnabled()) ShowCoinButton();
}

void WinFailPopup::OnEnable() {
    bus.Subscribe<OnRewardedAdsSkipEvent>(this, &WinFailPopup::OnAdsSkipEventCall);
    bus.Subscribe<CatSkinActivedEvent>(this, &WinFailPopup::UpdateAnimSkin);
    bus.Subscribe<SkinSuggestPopupClosedEvent>(this, &WinFailPopup::OnCloseNewSkinClaimedPopup);
    bus.Subscribe<SkinSuggestPopupClaimedEvent>(this, &WinFailPopup::OnCloseNewSkinClaimedPopup);
    Popup::OnEnable();
}

void WinFailPopup::OnDisable() {
    bus.UnsubscribeAll();
    isRunningProgress = false;
    Popup::OnDisable();
}

}  // namespace Halvex::Plink
