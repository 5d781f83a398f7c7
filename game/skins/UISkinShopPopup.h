/*
 * Holds the skin shop's scene references, its item lists and the calls that open it and move
 * between tabs. The tab buttons and both openings meet in OnChangeTabSkin, while InitData guards
 * the lists and has to run before there is anything to refresh. Other code reaches the popup
 * through instance, which Awake sets and OnDestroy clears.
 */
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/core/BusSubscriptions.h"
#include "game/data/SkinType.h"
#include "game/skins/SkinShopLinks.h"
#include "game/skins/TabType.h"
#include "game/ui/Popup.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Halvex::Plink {

class SkinController;
class UICatSkinItem;
class UIHouseSkinItem;
class UIShopPopup;

// The skin shop: a cat tab and a house tab listing every catalogue skin,
// and the coin shop tab. Items are built once and refreshed on every
// opening and after every activation. The cat and house tab dots say a new
// skin arrived there; the lobby mirrors them on its skin-shop button.
class UISkinShopPopup final : public Popup {
public:
    static constexpr std::string_view kTitleSkin = "Skin";
    static constexpr std::string_view kTitleShop = "Shop";

    inline static Engine::Weak<UISkinShopPopup> instance;
    // Calls out to the lobby: use requests from items, the back action and the dot refresh. They
    // are read when needed, not when the items are built.
    SkinShopLinks menu;

    Engine::Weak<Engine::Text> textTitle;
    Engine::Weak<Engine::Image> imageCloseButton;
    Engine::Weak<Engine::Image> imageTabButCat;
    Engine::Weak<Engine::Image> imageTabButHouse;
    Engine::Weak<Engine::Image> imageTabButShop;
    Engine::Weak<Engine::GameObject> tabButCatNotiGO;
    Engine::Weak<Engine::GameObject> tabButHouseNotiGO;
    std::shared_ptr<const Engine::Sprite> spriteTabBackgroundNormal;
    std::shared_ptr<const Engine::Sprite> spriteTabBackgroundActive;
    // The cat and house names are crossed. For cats this object is shown and hidden with the tab,
    // and the items are placed under contentListCatSkinGO.
    Engine::Weak<Engine::GameObject> listCatSkinContainer;
    Engine::Weak<Engine::GameObject> uiCatSkinTemplate;
    Engine::Weak<Engine::GameObject> contentListCatSkinGO;
    // For houses the items are placed under this object, and contentListHouseSkinGO is what the
    // tab shows and hides.
    Engine::Weak<Engine::GameObject> listHouseSkinContainer;
    Engine::Weak<Engine::GameObject> uiHouseSkinTemplate;
    Engine::Weak<Engine::GameObject> contentListHouseSkinGO;
    Engine::Weak<UIShopPopup> uiShopPopup;
    Engine::Weak<Engine::GameObject> bgShopGO;
    std::shared_ptr<const Engine::Sprite> spriteIconHome;
    std::shared_ptr<const Engine::Sprite> spriteIconBack;

    std::vector<Engine::Weak<UICatSkinItem>> listUICatSkin;  // index = skin id
    std::vector<Engine::Weak<UIHouseSkinItem>> listUIHouseSkin;
    // Set once the items are built and not cleared again here; from then on InitData only
    // refreshes. Activation events are ignored while it is false.
    bool isInitiated = false;
    // Item counts taken at build time, including null entries; the refresh loops use them as a
    // limit.
    int totalCatSkin = 0;
    int totalHouseSkin = 0;
    TabType currentTab = TabType::None;

    bool IsInitiated() const { return isInitiated; }
    bool HasNotiInTab() const;
    void SetTabNoti(SkinType type);

    void OnOpen() override;
    // The shop-tab opening, shown at once; useIconHome chooses between the home and the back icon.
    void OnOpenShop(bool useIconHome);
    void OnTabSkinCatClicked() { OnChangeTabSkin(TabType::SkinCat); }
    void OnTabSkinHouseClicked() { OnChangeTabSkin(TabType::SkinHouse); }
    void OnTabShopClicked() { OnChangeTabSkin(TabType::Shop); }
    void OnCloseButtonClicked();
    void InitData();
    void RefreshCatSkinDisplay();
    void RefreshHouseSkinDisplay();
    void EnableButtonClickOnShopPopup();
    // Also clears the chosen tab's dot and, for the shop tab, starts that tab's own opening.
    void OnChangeTabSkin(TabType tabType);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<UISkinShopPopup>(); }

private:
    void BuildItems(SkinController& skins);
    void SetCloseIcon(bool home);
    void ShowHeaderCoin();
    void OnCatSkinActived();
    void OnHouseSkinActived();

    // Filled in OnEnable and emptied in OnDisable, so a disabled popup gets no activation events.
    BusSubscriptions bus;
};

}  // namespace Halvex::Plink
