/*
 * Builds the skin lists from the catalogue, keeps them current and switches between the tabs. Both
 * ways of opening run InitData first, which makes the items the first time and refreshes them
 * afterwards, and then pass through OnChangeTabSkin, the one place that decides what is visible.
 * While the popup is enabled, activation events from the bus refresh the matching list. Taps on
 * the items and the close button go out through the links in menu, so the lobby can act on them.
 */
#include "game/skins/UISkinShopPopup.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Events.h"
#include "game/data/Wallet.h"
#include "game/skins/SkinController.h"
#include "game/skins/UICatSkinItem.h"
#include "game/skins/UIHouseSkinItem.h"
#include "game/skins/UIShopPopup.h"

namespace Halvex::Plink {

namespace {

void SetActive(const Engine::Weak<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// A null sprite leaves the present picture in place, so a sprite that was not assigned never
// blanks a tab or the close button.
void SetSprite(const Engine::Weak<Engine::Image>& image, const std::shared_ptr<const Engine::Sprite>& sprite) {
    if (image && sprite) image->sprite = sprite;
}

// Names each button of an item after its skin, so scripts can tap it.
void BindButton(const Engine::Weak<Engine::GameObject>& object, const std::string& name, Engine::Object* owner,
                std::function<void()> action) {
    if (!object) return;
    object->SetName(name);
    if (auto* button = object->GetComponent<Engine::Button>()) button->onClick.AddListener(owner, std::move(action));
}

// Copies the template under the list and wires the copy's buttons. Returns null when the template
// lacks the Item component; the copied object stays in the list even then.
template <class Item>
Item* MakeItem(Engine::GameObject& original, Engine::GameObject& parent, const std::string& kind, int id,
               UISkinShopPopup& shop) {
    Engine::GameObject* object = Engine::GameObject::Instantiate(original, &parent.transform());
    object->SetName(kind + "SkinItem" + std::to_string(id));
    object->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    object->SetActive(true);
    Item* item = object->GetComponent<Item>();
    if (!item) return nullptr;
    // Has to run before the buttons are bound: until then the copy's references lead to the
    // template, and the names and listeners below would land on the template's buttons.
    item->BindCopiedReferences();
    Engine::Weak<Item> weak(item);
    // The link is looked up in shop.menu at the moment of the call, so it may be set or replaced
    // after the items are built.
    item->onActiveNewSkinClicked = [&shop] { SkinShopLinks::Call(shop.menu.onActiveNewSkinClicked); };
    const std::string suffix = std::to_string(id);
    BindButton(item->skinUseButtonGO, kind + "SkinUse" + suffix, item, [weak] {
        if (weak) weak->OnUseButtonClicked();
    });
    BindButton(item->skinClaimButtonGO, kind + "SkinClaim" + suffix, item, [weak] {
        if (weak) weak->OnClaimButtonClicked();
    });
    // The lock is a shortcut to the shop tab. It holds the popup weakly, so a tap after the popup
    // is gone does nothing.
    if (Engine::Button* lock = item->lockButtonOpenShop.Get()) {
        lock->gameObject().SetName(kind + "SkinLock" + suffix);
        Engine::Weak<UISkinShopPopup> popup(&shop);
        lock->onClick.AddListener(item, [popup] {
            if (popup) popup->OnChangeTabSkin(TabType::Shop);
        });
    }
    return item;
}

}  // namespace

void UISkinShopPopup::Awake() { instance = this; }

void UISkinShopPopup::OnDestroy() {
    // Clears the shared pointer only if it still names this popup; another one that woke later and
    // took it over stays registered.
    if (instance.Get() == this) instance.Reset();
}

void UISkinShopPopup::OnEnable() {
    Popup::OnEnable();
    bus.Subscribe<CatSkinActivedEvent>(this, &UISkinShopPopup::OnCatSkinActived);
    bus.Subscribe<HouseSkinActivedEvent>(this, &UISkinShopPopup::OnHouseSkinActived);
}

void UISkinShopPopup::OnDisable() {
    bus.UnsubscribeAll();
    Popup::OnDisable();
}

void UISkinShopPopup::OnCatSkinActived() {
    // Before the first opening there are no items to refresh; InitData will build them from the
    // current catalogue.
    if (isInitiated) RefreshCatSkinDisplay();
}

void UISkinShopPopup::OnHouseSkinActived() {
    if (isInitiated) RefreshHouseSkinDisplay();
}

// --- Opening -------------------------------------------------------------------

void UISkinShopPopup::OnOpen() {
    InitData();
    SetCloseIcon(true);
    Popup::OnOpen();
    // Opening on the cat tab also counts as having seen it, so the cat dot is cleared here while a
    // house dot stays.
    OnChangeTabSkin(TabType::SkinCat);
    ShowHeaderCoin();
}

// Opens straight on the shop tab without going through OnOpen. The caller picks the close icon:
// home for true, back for false.
void UISkinShopPopup::OnOpenShop(bool useIconHome) {
    InitData();
    SetCloseIcon(useIconHome);
    Popup::OnOpenImmediately();
    OnChangeTabSkin(TabType::Shop);
    ShowHeaderCoin();
}

void UISkinShopPopup::ShowHeaderCoin() {
    if (Wallet* wallet = Wallet::instance.Get()) wallet->EnableHeaderCoin(true);
}

void UISkinShopPopup::SetCloseIcon(bool home) { SetSprite(imageCloseButton, home ? spriteIconHome : spriteIconBack); }

void UISkinShopPopup::OnCloseButtonClicked() {
    // A link set by the menu replaces the closing altogether: OnClose is not called here in that
    // case, so the link decides what happens to this popup.
    if (menu.onBackInSkinShopPopup) {
        menu.onBackInSkinShopPopup();
    } else {
        OnClose();
    }
}

// --- Items ---------------------------------------------------------------------

void UISkinShopPopup::InitData() {
    SkinController* skins = SkinController::instance.Get();
    // Without the controller isInitiated stays false, so a later opening tries the build again.
    if (!skins) return;
    if (isInitiated) {
        RefreshCatSkinDisplay();
        RefreshHouseSkinDisplay();
        return;
    }
    BuildItems(*skins);
    isInitiated = true;
}

void UISkinShopPopup::BuildItems(SkinController& skins) {
    std::vector<CatSkinSO>& cats = skins.CatSkinData().ListCatSkin;
    if (uiCatSkinTemplate && contentListCatSkinGO) {
        for (size_t i = 0; i < cats.size(); ++i) {
            UICatSkinItem* item = MakeItem<UICatSkinItem>(*uiCatSkinTemplate, *contentListCatSkinGO, "Cat", static_cast<int>(i), *this);
            // A null item is still added to the list. Skipping it would shift the later entries,
            // and an item's index would no longer equal its skin id.
            if (item) item->UpdateDisplay(static_cast<int>(i), cats[i]);
            listUICatSkin.emplace_back(item);
        }
    }
    std::vector<HouseSkinSO>& houses = skins.HouseSkinData().ListHouseSkin;
    if (uiHouseSkinTemplate && listHouseSkinContainer) {
        for (size_t i = 0; i < houses.size(); ++i) {
            UIHouseSkinItem* item =
                MakeItem<UIHouseSkinItem>(*uiHouseSkinTemplate, *listHouseSkinContainer, "House", static_cast<int>(i), *this);
            if (item) item->UpdateDisplay(static_cast<int>(i), houses[i]);
            listUIHouseSkin.emplace_back(item);
        }
    }
    totalCatSkin = static_cast<int>(listUICatSkin.size());
    totalHouseSkin = static_cast<int>(listUIHouseSkin.size());
}

void UISkinShopPopup::RefreshCatSkinDisplay() {
    SkinController* skins = SkinController::instance.Get();
    if (!skins) return;
    std::vector<CatSkinSO>& cats = skins->CatSkinData().ListCatSkin;
    // Bounded by the items built and by the catalogue as it is now. With 8 items and 10 records,
    // the last two records are left out; with 6 records, the last two items keep their old
    // display.
    for (int i = 0; i < totalCatSkin && i < static_cast<int>(cats.size()); ++i) {
        if (UICatSkinItem* item = listUICatSkin[static_cast<size_t>(i)].Get()) item->UpdateDisplay(i, cats[static_cast<size_t>(i)]);
    }
}

void UISkinShopPopup::RefreshHouseSkinDisplay() {
    SkinController* skins = SkinController::instance.Get();
    if (!skins) return;
    std::vector<HouseSkinSO>& houses = skins->HouseSkinData().ListHouseSkin;
    for (int i = 0; i < totalHouseSkin && i < static_cast<int>(houses.size()); ++i) {
        if (UIHouseSkinItem* item = listUIHouseSkin[static_cast<size_t>(i)].Get()) {
            item->UpdateDisplay(i, houses[static_cast<size_t>(i)]);
        }
    }
}

// --- Tabs ----------------------------------------------------------------------

void UISkinShopPopup::OnChangeTabSkin(TabType tabType) {
    // Every tab change redraws all three tabs from the three flags below, at most one of which is
    // true, so it does not matter which tab was open before.
    currentTab = tabType;
    const bool cat = tabType == TabType::SkinCat, house = tabType == TabType::SkinHouse, shop = tabType == TabType::Shop;
    SetActive(bgShopGO, shop);
    SetActive(listCatSkinContainer, cat);
    SetActive(contentListHouseSkinGO, house);
    // The shop object has to be active before its OnOpen runs further down, and it is switched off
    // when another tab is chosen.
    if (uiShopPopup) uiShopPopup->gameObject().SetActive(shop);
    if (textTitle) textTitle->SetText(std::string(shop ? kTitleShop : kTitleSkin));
    // Visiting a tab clears its dot. This comes before refreshLobbyDot at the end, so the lobby
    // reads the new state.
    if (cat) SetActive(tabButCatNotiGO, false);
    if (house) SetActive(tabButHouseNotiGO, false);
    SetSprite(imageTabButCat, cat ? spriteTabBackgroundActive : spriteTabBackgroundNormal);
    SetSprite(imageTabButHouse, house ? spriteTabBackgroundActive : spriteTabBackgroundNormal);
    SetSprite(imageTabButShop, shop ? spriteTabBackgroundActive : spriteTabBackgroundNormal);
    if (shop && uiShopPopup) uiShopPopup->OnOpen();
    SkinShopLinks::Call(menu.refreshLobbyDot);
}

// Reads each dot's own active flag, not its state in the hierarchy, so the answer does not depend
// on the popup being on screen.
bool UISkinShopPopup::HasNotiInTab() const {
    return (tabButCatNotiGO && tabButCatNotiGO->activeSelf()) || (tabButHouseNotiGO && tabButHouseNotiGO->activeSelf());
}

// Types other than House light the cat dot. The lobby is told afterwards, once HasNotiInTab can
// already see the change.
void UISkinShopPopup::SetTabNoti(SkinType type) {
    SetActive(type == SkinType::House ? tabButHouseNotiGO : tabButCatNotiGO, true);
    SkinShopLinks::Call(menu.refreshLobbyDot);
}

// Lifts the shop tab's isButtonDisable flag from outside, for callers that know only this popup.
void UISkinShopPopup::EnableButtonClickOnShopPopup() {
    if (uiShopPopup) uiShopPopup->EnableButton();
}

}  // namespace Halvex::Plink
