/*
 * Builds the skin shop and the skin suggestion from their templates, draws their art from plain
 * shapes and connects their buttons. Both Build functions follow the same order: register
 * components, register sprites, build the template, then bind buttons by object name. The
 * registrations come first because the template and the later sprite lookups rely on them. A
 * template that fails to build gives null with a reason, while a missing button is just logged and
 * the popup is still returned. Clicks reach the popups through weak handles.
 */
#include "game/ui/ScreenTemplate.h"
#include "game/skins/SkinShopScreen.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/ui/UISkeletonGraphic.h"
#include "engine/ui/UiComponents.h"
#include "game/core/Utils.h"
#include "game/skins/UICatSkinItem.h"
#include "game/skins/UIHouseSkinItem.h"
#include "game/skins/UISkinShopPopup.h"
#include "game/skins/UISkinSuggestPopup.h"
#include "game/skins/UIShopPopup.h"
#include "game/ui/GameUiComponents.h"
#include "game/ui/UILevelsScreen.h"

namespace Halvex::Plink {

namespace {

using Engine::Color;
using Engine::Field;
using Engine::Shape;
using Engine::Vec2;

Color Hex(std::string_view hex) { return Utils::ConverterHexToColor(hex); }

// Logs the reason and copies it to the caller when error is not null. The result is false so that
// a caller can return it directly; the Build functions drop it and return null.
bool Fail(const std::string& message, std::string* error) {
    Engine::Log::Error("skin shop screen: " + message);
    if (error) *error = message;
    return false;
}

// The face is laid over the rim and inset by 0.06 at the left, right and bottom and 0.04 at the
// top. A 9.5 by 12 panel gets a face of 9.38 by 11.9. Shapes are listed back to front and y grows
// upward, as in the other drawings here.
std::vector<Shape> Panel(Vec2 size, std::string_view rim, std::string_view face) {
    return {Shape::RoundedRect({0, 0, size.x, size.y}, 0.36f, Hex(rim)),
            Shape::RoundedRect({0.06f, 0.06f, size.x - 0.12f, size.y - 0.1f}, 0.32f, Hex(face))};
}

// The face starts 0.12 up and ends level with the rim at 1.4, so the rim shows as a darker lip
// along the bottom. The thin strip near the top is the face colour moved 40% towards white,
// centred with 0.3 left free on both sides.
std::vector<Shape> Tab(std::string_view rim, std::string_view face) {
    return {Shape::RoundedRect({0, 0, 2.3f, 1.4f}, 0.4f, Hex(rim)), Shape::RoundedRect({0, 0.12f, 2.3f, 1.28f}, 0.4f, Hex(face)),
            Shape::RoundedRect({0.3f, 1.05f, 1.7f, 0.14f}, 0.07f, Color::Lerp(Hex(face), Color::White(), 0.4f))};
}

// As with the tabs, a face raised by 0.08 leaves a lip of the rim colour below. The ellipse lies
// on the face and so has to come last in the list.
std::vector<Shape> ItemCard() {
    return {Shape::RoundedRect({0, 0, 2.8f, 3.3f}, 0.34f, Hex("#e0b77c")), Shape::RoundedRect({0, 0.08f, 2.8f, 3.22f}, 0.34f, Hex("#fff8ea")),
            Shape::Ellipse({1.4f, 1.1f}, {1.0f, 0.22f}, Hex("#00000014"))};
}

// Has the same 2.8 by 3.3 outline and corner radius as ItemCard, so the two line up when laid on
// one another. Keep both sizes in step.
std::vector<Shape> ItemUsed() {
    return {Shape::RoundedRect({0, 0, 2.8f, 3.3f}, 0.34f, Hex("#3a8f2d")), Shape::RoundedRect({0.08f, 0.16f, 2.64f, 3.06f}, 0.28f, Hex("#dff6d6"))};
}

// The shackle comes first so that the body, which reaches up to 0.72, covers its ends at 0.62. The
// circle and the narrow polygon below it form the keyhole on top of the body.
std::vector<Shape> Lock() {
    std::vector<Vec2> shackle;
    // Thirteen points make twelve segments of a half ellipse, from right to left: i = 0 gives
    // (0.76, 0.62), i = 6 the top at (0.48, 0.92) and i = 12 gives (0.20, 0.62). The bound is
    // inclusive because the last point closes the arc on the left side.
    for (int i = 0; i <= 12; ++i) {
        const float a = 3.14159265f * static_cast<float>(i) / 12.0f;
        shackle.push_back({0.48f + 0.28f * std::cos(a), 0.62f + 0.3f * std::sin(a)});
    }
    const Color body = Hex("#8c5bd6");
    return {Shape::Stroke(shackle, 0.14f, Hex("#6b3fb0")), Shape::RoundedRect({0.04f, 0, 0.88f, 0.72f}, 0.14f, body),
            Shape::Circle({0.48f, 0.4f}, 0.1f, Hex("#f6f2fb")),
            Shape::Polygon({{0.44f, 0.14f}, {0.52f, 0.14f}, {0.51f, 0.36f}, {0.45f, 0.36f}}, Hex("#f6f2fb"))};
}

// Drawn in a 1 by 1 box with the roof's peak at y = 1. The door uses the same purple as the body
// of the lock.
std::vector<Shape> HouseIcon() {
    const Color white = Color::White();
    return {Shape::Polygon({{0, 0.55f}, {0.5f, 1.0f}, {1.0f, 0.55f}}, white), Shape::RoundedRect({0.15f, 0, 0.7f, 0.6f}, 0.06f, white),
            Shape::RoundedRect({0.4f, 0, 0.2f, 0.32f}, 0.05f, Hex("#8c5bd6"))};
}

// Differs from HouseIcon in its roof, an open stroke instead of a filled triangle, and in its red
// door.
std::vector<Shape> HomeIcon() {
    const Color white = Color::White();
    return {Shape::Stroke({{0.05f, 0.5f}, {0.5f, 0.95f}, {0.95f, 0.5f}}, 0.12f, white), Shape::RoundedRect({0.2f, 0, 0.6f, 0.55f}, 0.05f, white),
            Shape::RoundedRect({0.42f, 0, 0.16f, 0.3f}, 0.04f, Hex("#f25546"))};
}

// The lighter ellipse is smaller and set 0.12 higher, which leaves a dark edge around the mound.
// Both are centred on x = 2.6, so the drawing starts at x = 0 and is 5.2 wide.
std::vector<Shape> MoleHill() {
    return {Shape::Ellipse({2.6f, 0.5f}, {2.6f, 0.5f}, Hex("#8a5a3c")), Shape::Ellipse({2.6f, 0.62f}, {2.2f, 0.36f}, Hex("#a8744f")),
            Shape::Circle({1.0f, 0.7f}, 0.12f, Hex("#6d4630")), Shape::Circle({4.1f, 0.66f}, 0.1f, Hex("#6d4630"))};
}

// Wraps a method as a click action that does nothing once its target is gone. The weak handle is
// captured by value, so the action neither keeps the popup alive nor depends on a raw pointer that
// may have gone stale.
template <class T>
std::function<void()> Call(T* target, void (T::*method)()) {
    Engine::Weak<T> weak(target);
    return [weak, method] {
        if (weak) (weak.Get()->*method)();
    };
}

// A button of the screen by its unique name; said on stderr when missing.
void Bind(Engine::GameObject& root, std::string_view name, const Engine::Object* owner, std::function<void()> action) {
    Engine::Transform* found = nullptr;
    // Walks the tree depth first, testing a parent before its children, and stops at the first
    // match. It is a std::function because a plain lambda cannot call itself by name. With
    // duplicate names the earlier object in this order wins, even if it carries no Button and a
    // later one does.
    std::function<void(Engine::Transform&)> search = [&](Engine::Transform& t) {
        if (found) return;
        if (t.gameObject().name() == name) found = &t;
        for (size_t i = 0; i < t.childCount() && !found; ++i) search(t.GetChild(i));
    };
    search(root.transform());
    Engine::Button* button = found ? found->gameObject().GetComponent<Engine::Button>() : nullptr;
    // No object of that name and an object without a Button end the same way: a logged error and
    // no listener. The build goes on, so the log is the one sign of a renamed object.
    if (!button) {
        Engine::Log::Error("skin shop screen: no button \"" + std::string(name) + "\"");
        return;
    }
    button->onClick.AddListener(owner, std::move(action));
}

// One list serves both item types because the bound members belong to UISkinItemBase. A field
// added there and set from a template needs an entry here, and then both tabs have it.
std::vector<Engine::FieldInfo> ItemFields() {
    return {Field("lockedComponent", &UISkinItemBase::lockedComponent), Field("unlockedComponent", &UISkinItemBase::unlockedComponent),
            Field("usedBackgroundGO", &UISkinItemBase::usedBackgroundGO), Field("skinUsedGO", &UISkinItemBase::skinUsedGO),
            Field("skinUseButtonGO", &UISkinItemBase::skinUseButtonGO), Field("skinClaimButtonGO", &UISkinItemBase::skinClaimButtonGO),
            Field("lockButtonOpenShop", &UISkinItemBase::lockButtonOpenShop), Field("txtLevel", &UISkinItemBase::txtLevel),
            Field("imageDemoLock", &UISkinItemBase::imageDemoLock), Field("imageDemo", &UISkinItemBase::imageDemo)};
}

}  // namespace

// Both Build functions call this before reading a template, so it runs again with each build. The
// engine's and the game's own components come first, then those of this screen. Each entry ties a
// text name to a member, so renaming a member in C++ need not change the text.
void SkinShopScreen::RegisterComponents() {
    Engine::RegisterUiComponents();
    Engine::RegisterAnimComponents();
    RegisterGameUiComponents();
    Engine::RegisterComponent<UICatSkinItem>("UICatSkinItem", ItemFields());
    Engine::RegisterComponent<UIHouseSkinItem>("UIHouseSkinItem", ItemFields());
    Engine::RegisterComponent<UISkinShopPopup>(
        "UISkinShopPopup",
        {Field("contentPanel", &Popup::contentPanel), Field("startScaleValue", &Popup::startScaleValue),
         Field("textTitle", &UISkinShopPopup::textTitle), Field("imageCloseButton", &UISkinShopPopup::imageCloseButton),
         Field("imageTabButCat", &UISkinShopPopup::imageTabButCat), Field("imageTabButHouse", &UISkinShopPopup::imageTabButHouse),
         Field("imageTabButShop", &UISkinShopPopup::imageTabButShop), Field("tabButCatNotiGO", &UISkinShopPopup::tabButCatNotiGO),
         Field("tabButHouseNotiGO", &UISkinShopPopup::tabButHouseNotiGO),
         Field("listCatSkinContainer", &UISkinShopPopup::listCatSkinContainer),
         Field("uiCatSkinTemplate", &UISkinShopPopup::uiCatSkinTemplate),
         Field("contentListCatSkinGO", &UISkinShopPopup::contentListCatSkinGO),
         Field("listHouseSkinContainer", &UISkinShopPopup::listHouseSkinContainer),
         Field("uiHouseSkinTemplate", &UISkinShopPopup::uiHouseSkinTemplate),
         Field("contentListHouseSkinGO", &UISkinShopPopup::contentListHouseSkinGO),
         Field("uiShopPopup", &UISkinShopPopup::uiShopPopup), Field("bgShopGO", &UISkinShopPopup::bgShopGO)});
    // The list leaves out uiSkinShopPopup, the link back to the enclosing popup; BuildShop sets
    // that by hand once both objects exist.
    Engine::RegisterComponent<UIShopPopup>(
        "UIShopPopup",
        {Field("animatorTextNotEnoughCoin", &UIShopPopup::animatorTextNotEnoughCoin),
         Field("rewardedEarnPanelGO", &UIShopPopup::rewardedEarnPanelGO),
         Field("rewardedTimeCounterPanelGO", &UIShopPopup::rewardedTimeCounterPanelGO),
         Field("textCoinPurchase", &UIShopPopup::textCoinPurchase), Field("textCoinRewarded", &UIShopPopup::textCoinRewarded),
         Field("textTimeCounter", &UIShopPopup::textTimeCounter), Field("skeletonMole", &UIShopPopup::skeletonMole),
         Field("purchasePanelGO", &UIShopPopup::purchasePanelGO), Field("giftPanelGO", &UIShopPopup::giftPanelGO),
         Field("claimPanelGO", &UIShopPopup::claimPanelGO), Field("skeletonGift", &UIShopPopup::skeletonGift),
         Field("skinResultGO", &UIShopPopup::skinResultGO), Field("buttonClaimGO", &UIShopPopup::buttonClaimGO),
         Field("skeletonCatOrangeDemo", &UIShopPopup::skeletonCatOrangeDemo),
         Field("skeletonCatGreenDemo", &UIShopPopup::skeletonCatGreenDemo),
         Field("skeletonCatPurpleDemo", &UIShopPopup::skeletonCatPurpleDemo),
         Field("imageHouseDemo", &UIShopPopup::imageHouseDemo)});
    // contentPanel and startScaleValue are members of Popup, yet they are listed here and for the
    // shop alike, since each registration names its inherited fields itself.
    Engine::RegisterComponent<UISkinSuggestPopup>(
        "UISkinSuggestPopup",
        {Field("contentPanel", &Popup::contentPanel), Field("startScaleValue", &Popup::startScaleValue),
         Field("transButLoseIt", &UISkinSuggestPopup::transButLoseIt), Field("imageSkinBox", &UISkinSuggestPopup::imageSkinBox),
         Field("listObjForSuggest", &UISkinSuggestPopup::listObjForSuggest),
         Field("listObjForUnlock", &UISkinSuggestPopup::listObjForUnlock),
         Field("skeletonCatOrangeDemo", &UISkinSuggestPopup::skeletonCatOrangeDemo),
         Field("skeletonCatGreenDemo", &UISkinSuggestPopup::skeletonCatGreenDemo),
         Field("skeletonCatPurpleDemo", &UISkinSuggestPopup::skeletonCatPurpleDemo),
         Field("imageHouseDemo", &UISkinSuggestPopup::imageHouseDemo)});
}

void SkinShopScreen::RegisterSprites() {
    UILevelsScreen::RegisterSprites();  // the shared popup art
    Engine::SpriteLibrary& library = Engine::SpriteLibrary::Get();
    // The one name serves as both the library key and the sprite's own name, so the two cannot
    // drift apart.
    auto add = [&library](const char* name, std::vector<Shape> shapes) {
        library.Register(name, Engine::Sprite::FromShapes(std::move(shapes), name));
    };
    add("SkinShopCard", UILevelsScreen::CardShapes({10.2f, 15.9f}));
    add("SuggestCard", UILevelsScreen::CardShapes({9.8f, 13.0f}));
    add("SkinShopRibbon", UILevelsScreen::RibbonShapes({7.6f, 1.7f}, Hex("#ff8a3d")));
    // SkinShopInner and SkinShopBg share one size, so either fits in the place of the other.
    add("SkinShopInner", Panel({9.5f, 12.0f}, "#efd3a6", "#f9ead0"));
    add("SkinShopBg", Panel({9.5f, 12.0f}, "#9fd1ef", "#d7efff"));
    add("SkinTabNormal", Tab("#a3875f", "#d9c29c"));
    add("SkinTabActive", Tab("#c46a06", "#ffb13b"));
    add("SkinItemCard", ItemCard());
    add("SkinItemUsed", ItemUsed());
    add("SkinLockBadge", Lock());
    add("IconHouse", HouseIcon());
    add("IconHome", HomeIcon());
    add("SkinMoleHill", MoleHill());
}

UISkinShopPopup* SkinShopScreen::BuildShop(Engine::Transform* parent, std::string* error) {
    RegisterComponents();
    RegisterSprites();
    std::string reason;
    UISkinShopPopup* popup = ScreenTemplate::Build<UISkinShopPopup>(ShopTemplatePath, parent, "UISkinShopPopup", reason);
    // Fail logs and fills in the reason first; the comma then discards its false and makes null
    // the returned value.
    if (!popup) return Fail(reason, error), nullptr;
    Engine::SpriteLibrary& library = Engine::SpriteLibrary::Get();
    // These four sprites are set by code, after RegisterSprites has put the tab and home art in
    // the library. IconBack is looked up here too but is not among the sprites added above.
    popup->spriteTabBackgroundNormal = library.Find("SkinTabNormal");
    popup->spriteTabBackgroundActive = library.Find("SkinTabActive");
    popup->spriteIconHome = library.Find("IconHome");
    popup->spriteIconBack = library.Find("IconBack");
    Engine::GameObject& root = popup->gameObject();
    Bind(root, "TabSkinCat", popup, Call(popup, &UISkinShopPopup::OnTabSkinCatClicked));
    Bind(root, "TabSkinHouse", popup, Call(popup, &UISkinShopPopup::OnTabSkinHouseClicked));
    Bind(root, "TabShop", popup, Call(popup, &UISkinShopPopup::OnTabShopClicked));
    Bind(root, "ButtonCloseSkinShop", popup, Call(popup, &UISkinShopPopup::OnCloseButtonClicked));
    // The purchase, claim and earn buttons are looked up under the whole popup but belong to the
    // coin tab, which is both their listener's owner and their target. If the template links no
    // coin tab, all three stay unbound and no error is logged.
    if (UIShopPopup* shop = popup->uiShopPopup.Get()) {
        // The coin tab reaches the lobby's links and the tab dots through this back link, so it
        // must be set before its buttons are used.
        shop->uiSkinShopPopup = popup;
        Bind(root, "ButtonPurchaseSkin", shop, Call(shop, &UIShopPopup::OnPurchaseButtonClicked));
        Bind(root, "ButtonClaimSkin", shop, Call(shop, &UIShopPopup::OnClaimButtonClicked));
        Bind(root, "ButtonEarnCoin", shop, Call(shop, &UIShopPopup::OnViewRewardedToEarnCoinButtonClicked));
    }
    return popup;
}

UISkinSuggestPopup* SkinShopScreen::BuildSuggest(Engine::Transform* parent, std::string* error) {
    RegisterComponents();
    RegisterSprites();
    std::string reason;
    // Needs no sprites or links set by hand, so it is complete once its three buttons are bound.
    UISkinSuggestPopup* popup =
        ScreenTemplate::Build<UISkinSuggestPopup>(SuggestTemplatePath, parent, "UISkinSuggestPopup", reason);
    if (!popup) return Fail(reason, error), nullptr;
    Engine::GameObject& root = popup->gameObject();
    Bind(root, "ButtonClaimSuggest", popup, Call(popup, &UISkinSuggestPopup::OnClaimButtonClicked));
    Bind(root, "ButtonLoseIt", popup, Call(popup, &UISkinSuggestPopup::OnCloseButtonClicked));
    Bind(root, "ButtonMoreSkins", popup, Call(popup, &UISkinSuggestPopup::OnGetMoreSkinsClicked));
    return popup;
}

}  // namespace Halvex::Plink
