#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/BusSubscriptions.h"
#include "game/data/SkinPopupSuggestType.h"
#include "game/data/SkinType.h"
#include "game/skins/SkinPreview.h"
#include "game/ui/Popup.h"

namespace Engine {
class Image;
}

namespace Halvex::Plink {

class UISkinShopPopup;

// One skin put before the player to claim by a rewarded ad: a level-track
// skin just reached (unlock mode) or one reached earlier and never claimed
// (suggestion mode). Declining or claiming says so on the bus, so whoever
// opened it goes on.
class UISkinSuggestPopup final : public Popup {
public:
    static constexpr float kDeclineDelay = 1.5f;
    static constexpr float kDeclineGrow = 0.5f;

    inline static Engine::Weak<UISkinSuggestPopup> instance;

    Engine::Weak<UISkinShopPopup> uiSkinShopPopup;
    Engine::Weak<Engine::GameObject> transButLoseIt;
    Engine::Weak<Engine::Image> imageSkinBox;
    std::vector<Engine::Weak<Engine::GameObject>> listObjForSuggest;
    std::vector<Engine::Weak<Engine::GameObject>> listObjForUnlock;
    Engine::Weak<UISkeletonGraphic> skeletonCatOrangeDemo;
    Engine::Weak<UISkeletonGraphic> skeletonCatGreenDemo;
    Engine::Weak<UISkeletonGraphic> skeletonCatPurpleDemo;
    Engine::Weak<Engine::Image> imageHouseDemo;
    // The lobby's "more skins": the skin shop on its shop tab with a back icon.
    std::function<void()> openShopOnSkinPopup;

    SkinType skinTypeClaim = SkinType::Cat;
    int skinIdClaim = -1;

    void OnOpenSuggestWhenUnlock(SkinPopupSuggestType popupSuggestType);
    bool HasSuggestNewSkin();
    void OnOpenSuggestWhenStartPlay();
    void OnClaimButtonClicked();
    void OnCloseButtonClicked();
    void OnGetMoreSkinsClicked();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<UISkinSuggestPopup>(); }

private:
    bool InitSkinToUnlock();
    void InitAndOpen(bool isSuggest);
    void OnClaimNewSkinCompleted();
    SkinPreview Preview() const;

    BusSubscriptions bus;
};

}  // namespace Halvex::Plink
