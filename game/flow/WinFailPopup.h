#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "game/core/BusSubscriptions.h"
#include "game/ui/Popup.h"
#include "game/flow/WinFailPopupLinks.h"

namespace Engine {
class Animator;
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Halvex::Plink {

class UISkeletonGraphic;
class WinMultiplyCoin;

// The results popup at the end of every attempt. Won: a title, the cat and
// kitten cheering, the coins (a first win pays the level's coins plus the
// bonus of its band and offers the multiplier; a repeat pays 5) and the
// progress toward the next skin. Lost: a title, a sad kitten, skip, retry
// and the levels list.
//
// The popup is left once per opening: the first of get-coins, a paid
// multiplier, next, restart or the levels list wins, and every later one
// (a second tap, a late reward, the next-level timer) is ignored. Every way
// out of a win pays its coins once: the base reward unless the multiplier
// paid, and a reward still unpaid at a quit or a kill is paid at the next start.
class WinFailPopup final : public Popup {
public:
    static constexpr int kRepeatWinCoins = 5;
    static constexpr float kNextLevelDelaySeconds = 2.0f;
    static constexpr int kDefaultRateLevel = 6;  // remote "android_rate_lv" when the link gives none

    // The lobby, the skin catalogue and the rating popup, bound by the scene.
    WinFailPopupLinks menu;

    // Editor fields.
    Engine::Weak<Engine::Button> buttonLevelList;
    Engine::Weak<Engine::Button> buttonSkip;
    Engine::Weak<Engine::Animator> animatorSkip;
    Engine::Weak<Engine::GameObject> failPanelGO;
    Engine::Weak<Engine::GameObject> failAnimPanelGO;
    Engine::Weak<Engine::GameObject> winPanelGO;
    Engine::Weak<Engine::GameObject> winNormalPanelGO;
    Engine::Weak<Engine::GameObject> winMutilplyPanelGO;
    Engine::Weak<Engine::GameObject> winAnimPanelGO;
    Engine::Weak<Engine::GameObject> animBoxGO;
    Engine::Weak<Engine::GameObject> WinPatical;
    Engine::Weak<Engine::GameObject> imageEffectOverlayForMultiplyGO;
    Engine::Weak<Engine::GameObject> buttonDisableOverlayGO;  // full-screen blocker
    Engine::Weak<Engine::Text> textTitle;
    Engine::Weak<Engine::Text> textNormalCoin;
    Engine::Weak<Engine::Text> textNormalMultiplyCoin;
    Engine::Weak<Engine::Text> textProgressUnlock;
    Engine::Weak<Engine::RectTransform> tranUnlockProgressPanel;
    Engine::Weak<Engine::Image> imageProgressUnlockSkinFront;
    Engine::Weak<Engine::RectTransform> transGetNormalCoinButton;
    Engine::Weak<WinMultiplyCoin> multiplyCoin;
    Engine::Weak<UISkeletonGraphic> skeletonCatRedDemo;
    Engine::Weak<UISkeletonGraphic> skeletonCatBlueDemo;
    Engine::Weak<UISkeletonGraphic> skeletonCatPurpleDemo;
    Engine::Weak<Engine::Image> imageHouseDemo;
    // Index = cat type: orange, green, purple.
    std::vector<Engine::Weak<UISkeletonGraphic>> listSkeletonWinCatMom;
    std::vector<Engine::Weak<UISkeletonGraphic>> listSkeletonWinKitten;
    std::vector<Engine::Weak<UISkeletonGraphic>> listSkeletonFailKitten;

    // Run-time state.
    bool isWin = false;
    bool isFirstWin = false;
    int lvId = 0;  // level number, one-based
    int randomIndexAnim = 0;
    int coinNormalNum = 0;
    std::string coinItemName;
    bool isRunningProgress = false;
    float timeRunningProgress = 0.0f;
    float timeRunningProgressTotal = 0.5f;
    int percentProgressStart = 0;
    int percentProgressEnd = 0;
    Engine::Vec3 animScaleWinNormal{1.5f, 1.5f, 1.5f};
    Engine::Vec3 animScaleWinHasProgress{1.0f, 1.0f, 1.0f};

    // Opens on the outcome of the flow's current attempt.
    void OnOpen() override;
    // Opens on the win panel when `won`, else on the fail panel.
    void OpenResults(bool won);
    void OnClose() override;

    void OnRestartButtonClicked();
    void OnNextLevelButtonClick();
    void OnLevelListButtonClicked();
    void OnSkipButtonClicked();
    // Pays the coins without the multiplier, then the next level.
    void OnGetCoinNormalClicked();
    // The next level in 2 s, once per opening.
    void WaitToNextLevel();
    void EnableImageOverlayButton(bool enable);
    // Puts the active cat skins on the cats and kittens of both panels.
    void UpdateAnimSkin();
    // The skin progress of a win: the panel scales in and the percentage
    // counts from `from` to `to`; at 100 the skin suggestion follows, else the rating check.
    void ShowSkinProgress(int from, int to);

    // True from the first way out of this opening until the next opening.
    bool IsLeaving() const { return isLeaving; }
    // The coins of this win were paid (normal or multiplied).
    bool HasPaidCoins() const { return coinsPaid; }
    // Also drops the reward kept for a later start.
    void NoteCoinsPaid();
    // The Esc key: the levels list, as its button does (a win's coins are paid).
    void OnBackKey();

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<WinFailPopup>(); }

private:
    void ShowWinPanel();
    void ShowFailPanel();
    void ChooseWinCoins();
    void ShowProgressCounter(int percent);
    void RatingCheck();
    void ShowCoinButton();
    // A win's coins without the multiplier, unless paid already.
    void PayBaseCoins();
    // Marks the popup as being left; false when it already is.
    bool BeginLeaving();
    // Writes the way out to the trace ({"results": "NextLevel"}).
    static void NoteLeaving(std::string_view navigation);
    int RateLevel() const;
    void OnAdsSkipEventCall();
    void OnCloseNewSkinClaimedPopup();
    void HideSkeletons();

    bool isLeaving = false;
    bool coinsPaid = false;
    bool coinButtonShown = false;  // the coin button (and the sweep) start once per opening
    BusSubscriptions bus;
};

}  // namespace Halvex::Plink
