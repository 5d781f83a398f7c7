#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/core/BusSubscriptions.h"
#include "game/data/SkinType.h"

namespace Engine {
class Animator;
class Image;
class Text;
}  // namespace Engine

namespace Halvex::Plink {

class SkinSO;
class UISkeletonGraphic;
class UISkinShopPopup;

// The coin shop tab: a random coin skin the player does not own, for the
// wallet's price, brought by the mole in a gift box; and free coins for a
// rewarded ad. Paying stores the drawn skin with the coins in one commit,
// so a claim interrupted by leaving the tab, a restart or a kill comes
// back at the next opening and coins are never taken without the skin.
class UIShopPopup final : public Engine::Component {
public:
    static constexpr std::string_view kItemName = "purchase_skin";
    static constexpr std::string_view animMoleIdle = "idle";
    static constexpr std::array<std::string_view, 3> animMoleGivesGiftStr{"chui.xuong", "hop.qua", "hop.qua.idle"};
    static constexpr std::array<float, 3> animMoleGivesGiftTime{0.433f, 0.9f, 1.0f};
    static constexpr float kGiftOpenDelay = 1.5f;
    static constexpr float kGiftOpenSoundDelay = 0.8f;
    static constexpr float kMoleBackToIdle = 2.5f;
    static constexpr float kClaimPanelDelay = 1.0f;
    static constexpr float kRefreshAfterReward = 0.5f;

    Engine::Weak<UISkinShopPopup> uiSkinShopPopup;
    Engine::Weak<Engine::Animator> animatorTextNotEnoughCoin;
    Engine::Weak<Engine::GameObject> rewardedEarnPanelGO;
    Engine::Weak<Engine::GameObject> rewardedTimeCounterPanelGO;
    Engine::Weak<Engine::Text> textCoinPurchase;
    Engine::Weak<Engine::Text> textCoinRewarded;
    Engine::Weak<Engine::Text> textTimeCounter;
    Engine::Weak<UISkeletonGraphic> skeletonMole;
    Engine::Weak<Engine::GameObject> purchasePanelGO;
    Engine::Weak<Engine::GameObject> giftPanelGO;
    Engine::Weak<Engine::GameObject> claimPanelGO;
    Engine::Weak<UISkeletonGraphic> skeletonGift;
    Engine::Weak<Engine::GameObject> skinResultGO;
    Engine::Weak<Engine::GameObject> buttonClaimGO;
    Engine::Weak<UISkeletonGraphic> skeletonCatOrangeDemo;
    Engine::Weak<UISkeletonGraphic> skeletonCatGreenDemo;
    Engine::Weak<UISkeletonGraphic> skeletonCatPurpleDemo;
    Engine::Weak<Engine::Image> imageHouseDemo;

    SkinType skinTypeClaim = SkinType::Cat;
    int skinIdClaim = -1;
    bool isButtonDisable = false;
    bool hasTimeCounter = false;

    void OnOpen();
    void OnPurchaseButtonClicked();
    void OnClaimButtonClicked();
    void OnViewRewardedToEarnCoinButtonClicked();
    void EnableButton() { isButtonDisable = false; }
    void RefreshCoin();
    void RefreshRewardedButtonStatus();
    bool HasRandomSkinToPurchase();

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<UIShopPopup>(); }

private:
    Engine::Routine DoPlayPurchaseAnim();
    void ShowPucharseSuccessPanel();
    void PlayGiftOpening();
    void ShowClaimPanel();
    void ShowPreview(SkinType type, int skinId);
    bool ResumePendingClaim();
    std::string ClaimText() const;
    void ShowMessage(std::string_view state);
    void OnEarnedByRewardedSuccess();
    void MoleIdle();

    BusSubscriptions bus;
};

}  // namespace Halvex::Plink
