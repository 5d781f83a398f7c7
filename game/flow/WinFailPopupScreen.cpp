/*
 * Builds the results popup in four steps: it registers component types with their field names,
 * draws the artwork from vector shapes into the shared sprite library, instantiates the screen
 * template under a parent, and binds the buttons it finds by path. Build runs these in that order,
 * so the types and sprites are registered before the template is instantiated. The small shape
 * functions just return lists of shapes in local units, with later shapes lying over earlier ones.
 * A template that fails to load or lacks its main components gives null, while a missing button is
 * logged and the popup is still returned.
 */
#include "game/ui/ScreenTemplate.h"
#include "game/flow/WinFailPopupScreen.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Shape.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UISkeletonGraphic.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiComponents.h"
#include "game/core/Utils.h"
#include "game/flow/WinFailPopup.h"
#include "game/flow/WinMultiplyCoin.h"
#include "game/ui/GameUiComponents.h"
#include "game/ui/HeaderScreen.h"
#include "game/ui/UILevelsScreen.h"

namespace Halvex::Plink {

namespace {

using Engine::Color;
using Engine::Shape;
using Engine::Vec2;

constexpr float kPi = 3.14159265f;

Color HexColor(std::string_view hex) { return Utils::ConverterHexToColor(hex); }
// Scales the three colour channels and keeps alpha: with k = 0.72 a channel of 0.5 becomes 0.36.
// Nothing is clamped, so k belongs between 0 and 1.
Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// Moves the colour the fraction k of the way to white: with k = 0.4 a channel of 0.5 becomes 0.7.
Color Lighter(Color c, float k) { return Color::Lerp(c, Color::White(), k); }

// The darker and lighter tones are derived from the face, so a caller changes one colour and the
// whole button follows.
std::vector<Shape> Button(Vec2 size, std::string_view face) {
    const Color c = HexColor(face);
    return UILevelsScreen::ButtonShapes(size, Darker(c, 0.72f), c, Lighter(c, 0.4f));
}

// A tile of the multiplier bar: a rim showing below the face and a shine.
std::vector<Shape> Tile(std::string_view face) {
    const Color c = HexColor(face);
    // The face starts 0.08 above the rim, and that strip is what stays visible below it. The shine
    // is inset by 0.12 on both sides (0.12 + 0.92 = 1.04 of 1.16), and its radius is half its
    // height, which gives round ends.
    return {Shape::RoundedRect({0, 0, 1.16f, 0.82f}, 0.18f, Darker(c, 0.68f)),
            Shape::RoundedRect({0, 0.08f, 1.16f, 0.8f}, 0.18f, c),
            Shape::RoundedRect({0.12f, 0.6f, 0.92f, 0.13f}, 0.065f, Lighter(c, 0.45f))};
}

// A pin pointing down, its tip at the bottom centre.
std::vector<Shape> Arrow() {
    const Color rim = HexColor("#ffffff"), fill = HexColor("#e8412c");
    // A white triangle and circle come first, then smaller red ones over them, so the white left
    // showing forms the outline: radius 0.4 against 0.3 leaves a ring of 0.1. The last white dot
    // must stay at the end or the red would cover it.
    return {Shape::Polygon({{0.4f, 0}, {0.8f, 0.62f}, {0, 0.62f}}, rim), Shape::Circle({0.4f, 0.7f}, 0.4f, rim),
            Shape::Polygon({{0.4f, 0.14f}, {0.68f, 0.6f}, {0.12f, 0.6f}}, fill), Shape::Circle({0.4f, 0.7f}, 0.3f, fill),
            Shape::Circle({0.4f, 0.72f}, 0.12f, rim)};
}

std::vector<Shape> SunRays() {
    // The centre equals the outer radius, which puts the drawing's lower left corner at 0, 0.
    const Vec2 c{2.6f, 2.6f};
    std::vector<Shape> s{Shape::Circle(c, 2.6f, HexColor("#fff3c400"))};
    for (int i = 0; i < 12; ++i) {
        // Twelve rays start 30 degrees apart and are 15 degrees wide, so rays and gaps are equal:
        // i = 1 runs from 30 to 45 degrees. A new ray count needs the 12 changed in the loop and
        // in both angles.
        const float a0 = 2.0f * kPi * static_cast<float>(i) / 12.0f, a1 = a0 + kPi / 12.0f;
        s.push_back(Shape::Polygon({c, {c.x + 2.6f * std::cos(a0), c.y + 2.6f * std::sin(a0)},
                                    {c.x + 2.6f * std::cos(a1), c.y + 2.6f * std::sin(a1)}},
                                   HexColor("#ffe9a166")));
    }
    // The two discs go on after the rays to cover the middle, where the triangles' points meet.
    s.push_back(Shape::Circle(c, 1.7f, HexColor("#fff6d455")));
    s.push_back(Shape::Circle(c, 1.1f, HexColor("#fffbe888")));
    return s;
}

// A warm glow round the multiplier, drawing the eye to it while the skin progress runs.
std::vector<Shape> MultiplierGlow() {
    // Each rectangle is inset by 0.3 from the one before, so width and height shrink by 0.6 (9.2
    // to 8.6, 5.6 to 5.0). A change of size has to be carried through all three to keep the border
    // even.
    return {Shape::RoundedRect({0, 0, 9.2f, 5.6f}, 1.2f, HexColor("#ffe9a133")),
            Shape::RoundedRect({0.3f, 0.3f, 8.6f, 5.0f}, 1.0f, HexColor("#ffe9a155")),
            Shape::RoundedRect({0.6f, 0.6f, 8.0f, 4.4f}, 0.8f, HexColor("#fff1bf77"))};
}

std::vector<Shape> AdBadge() {
    return {Shape::RoundedRect({0, 0, 0.9f, 0.7f}, 0.16f, HexColor("#e23a78")),
            Shape::Polygon({{0.34f, 0.18f}, {0.64f, 0.35f}, {0.34f, 0.52f}}, HexColor("#ffffff"))};
}

std::vector<Shape> RetryIcon() {
    std::vector<Vec2> arc;
    // The loop includes 20, so 21 points make 20 segments and the arc reaches its end angle.
    for (int i = 0; i <= 20; ++i) {
        // Runs from 0.35 pi (63 degrees) to 1.9 pi (342 degrees), leaving a gap of 81 degrees on
        // the right. The arrowhead below sits at the 63 degree end, near 0.52, 0.64, so moving the
        // start angle means moving the head too.
        const float a = kPi * (0.35f + 1.55f * static_cast<float>(i) / 20.0f);
        arc.push_back({0.4f + 0.27f * std::cos(a), 0.4f + 0.27f * std::sin(a)});
    }
    const Color white = HexColor("#ffffff");
    return {Shape::Stroke(arc, 0.12f, white), Shape::Polygon({{0.5f, 0.8f}, {0.8f, 0.62f}, {0.5f, 0.46f}}, white),
            Shape::Circle({0.4f, 0.4f}, 0.4f, HexColor("#ffffff00"))};
}

std::vector<Shape> LevelsButton() {
    std::vector<Shape> s = UILevelsScreen::RoundButtonShapes(1.5f, HexColor("#2d6fc4"), HexColor("#4b9af2"));
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Squares of 0.18 at steps of 0.23 leave gaps of 0.05. The grid spans 0.43 to 1.07
            // across, centred on the 1.5 wide button, and 0.48 to 1.12 upwards, slightly above its
            // middle.
            s.push_back(Shape::RoundedRect({0.43f + 0.23f * static_cast<float>(col), 0.48f + 0.23f * static_cast<float>(row),
                                            0.18f, 0.18f},
                                           0.04f, HexColor("#ffffff")));
        }
    }
    return s;
}

// Back and front are separate sprites, which lets something be drawn between them.
std::vector<Shape> BoxBack() {
    return {Shape::Polygon({{0.2f, 0}, {4.0f, 0}, {4.2f, 1.6f}, {0, 1.6f}}, HexColor("#9c6531")),
            Shape::Polygon({{0.5f, 0.3f}, {3.7f, 0.3f}, {3.85f, 1.45f}, {0.35f, 1.45f}}, HexColor("#7a4a22"))};
}

std::vector<Shape> BoxFront() {
    const Color side = HexColor("#d9954f"), dark = HexColor("#b9763a");
    // The flaps come first so the side panel hides their inner corners, which reach down to 1.0
    // while the panel's top is at 1.1. The right flap mirrors the left about x = 2.2.
    return {Shape::Polygon({{0, 1.1f}, {0.7f, 1.4f}, {1.1f, 1.0f}}, dark),
            Shape::Polygon({{4.4f, 1.1f}, {3.7f, 1.4f}, {3.3f, 1.0f}}, dark),
            Shape::Polygon({{0.3f, 0}, {4.1f, 0}, {4.3f, 1.1f}, {0.1f, 1.1f}}, side),
            Shape::Polygon({{0.1f, 1.1f}, {4.3f, 1.1f}, {4.25f, 0.92f}, {0.15f, 0.92f}}, HexColor("#eab071")),
            Shape::Polygon({{1.9f, 0.25f}, {2.5f, 0.25f}, {2.5f, 0.85f}, {1.9f, 0.85f}}, HexColor("#f2c58d")),
            Shape::Stroke({{0.6f, 0.18f}, {3.8f, 0.18f}}, 0.05f, dark)};
}

std::vector<Shape> RainCloud() {
    const Color cloud = HexColor("#9aa7bd"), top = HexColor("#b8c3d6"), drop = HexColor("#6fb6f2");
    std::vector<Shape> s;
    for (float x : {0.5f, 1.3f, 2.0f}) s.push_back(Shape::Polygon({{x, 0}, {x + 0.1f, 0.22f}, {x - 0.1f, 0.22f}}, drop));
    for (float x : {0.5f, 1.3f, 2.0f}) s.push_back(Shape::Circle({x, 0.12f}, 0.1f, drop));
    // The cloud's body goes on before the two lighter shapes, which would otherwise be partly
    // hidden by it.
    s.push_back(Shape::Ellipse({1.25f, 0.72f}, {1.15f, 0.42f}, cloud));
    s.push_back(Shape::Circle({0.8f, 1.0f}, 0.45f, cloud));
    s.push_back(Shape::Circle({1.5f, 1.15f}, 0.55f, top));
    s.push_back(Shape::Ellipse({1.4f, 0.9f}, {0.8f, 0.3f}, top));
    return s;
}

// The progress track and its fill both come from here, so they have the same size and a full fill
// covers the track exactly.
std::vector<Shape> Bar(std::string_view colour, std::string_view shine) {
    return {Shape::RoundedRect({0, 0, 5.6f, 0.5f}, 0.25f, HexColor(colour)),
            Shape::RoundedRect({0.14f, 0.3f, 5.32f, 0.1f}, 0.05f, HexColor(shine))};
}

std::vector<Shape> PreviewFrame() {
    return {Shape::Circle({0.7f, 0.7f}, 0.7f, HexColor("#f1c27a")), Shape::Circle({0.7f, 0.7f}, 0.6f, HexColor("#fff1d6"))};
}

// Buttons bound to the popup or to its multiplier, by path below the root.
struct PopupButton {
    std::string_view path;
    // A member function without arguments or result. Handlers of another class do not fit this
    // type.
    void (WinFailPopup::*action)();
};
// Build binds one listener per row. The paths have to match the template's object names letter for
// letter, so renaming an object there means changing its row here.
constexpr PopupButton kPopupButtons[] = {
    {"contentPanel/winPanelGO/transGetNormalCoinButton", &WinFailPopup::OnGetCoinNormalClicked},
    {"contentPanel/failPanelGO/buttonSkip", &WinFailPopup::OnSkipButtonClicked},
    {"contentPanel/failPanelGO/buttonRestart", &WinFailPopup::OnRestartButtonClicked},
    {"contentPanel/buttonLevelList", &WinFailPopup::OnLevelListButtonClicked}};
// Kept out of the table because its handler belongs to WinMultiplyCoin. The spelling
// "winMutilplyPanelGO" is part of the path and must agree with the template.
constexpr std::string_view kClaimButton = "contentPanel/winPanelGO/winMutilplyPanelGO/buttonClaim";

// Gives null both when the path leads nowhere and when the object there has no Button; the log
// message is the same for the two cases.
Engine::Button* ButtonAt(Engine::GameObject& root, std::string_view path) {
    Engine::Transform* found = root.transform().Find(path);
    Engine::Button* button = found ? found->gameObject().GetComponent<Engine::Button>() : nullptr;
    if (!button) Engine::Log::Error("results screen: no button at \"" + std::string(path) + "\"");
    return button;
}

// Logs the message and also copies it to the caller when `error` is not null. Build discards the
// false with a comma and returns nullptr in the same statement.
bool FailPopup(const std::string& message, std::string* error) {
    Engine::Log::Error("results screen: " + message);
    if (error) *error = message;
    return false;
}

}  // namespace

// Build calls this each time, so a second popup registers the same names again.
void WinFailPopupScreen::RegisterComponents() {
    using Engine::Field;
    Engine::RegisterUiComponents();
    Engine::RegisterAnimComponents();
    RegisterGameUiComponents();
    // Each string is tied to a member by hand, so renaming a member does not rename its field. The
    // two Popup fields are listed here along with the popup's own. Run-time state such as isWin,
    // and the `menu` links, are left out and keep their header defaults until code sets them.
    Engine::RegisterComponent<WinFailPopup>(
        "WinFailPopup",
        {Field("contentPanel", &Popup::contentPanel),
         Field("startScaleValue", &Popup::startScaleValue),
         Field("buttonLevelList", &WinFailPopup::buttonLevelList), Field("buttonSkip", &WinFailPopup::buttonSkip),
         Field("animatorSkip", &WinFailPopup::animatorSkip), Field("failPanelGO", &WinFailPopup::failPanelGO),
         Field("failAnimPanelGO", &WinFailPopup::failAnimPanelGO), Field("winPanelGO", &WinFailPopup::winPanelGO),
         Field("winNormalPanelGO", &WinFailPopup::winNormalPanelGO),
         Field("winMutilplyPanelGO", &WinFailPopup::winMutilplyPanelGO),
         Field("winAnimPanelGO", &WinFailPopup::winAnimPanelGO), Field("animBoxGO", &WinFailPopup::animBoxGO),
         Field("WinPatical", &WinFailPopup::WinPatical),
         Field("imageEffectOverlayForMultiplyGO", &WinFailPopup::imageEffectOverlayForMultiplyGO),
         Field("buttonDisableOverlayGO", &WinFailPopup::buttonDisableOverlayGO),
         Field("textTitle", &WinFailPopup::textTitle), Field("textNormalCoin", &WinFailPopup::textNormalCoin),
         Field("textNormalMultiplyCoin", &WinFailPopup::textNormalMultiplyCoin),
         Field("textProgressUnlock", &WinFailPopup::textProgressUnlock),
         Field("tranUnlockProgressPanel", &WinFailPopup::tranUnlockProgressPanel),
         Field("imageProgressUnlockSkinFront", &WinFailPopup::imageProgressUnlockSkinFront),
         Field("transGetNormalCoinButton", &WinFailPopup::transGetNormalCoinButton),
         Field("multiplyCoin", &WinFailPopup::multiplyCoin),
         Field("skeletonCatRedDemo", &WinFailPopup::skeletonCatRedDemo),
         Field("skeletonCatBlueDemo", &WinFailPopup::skeletonCatBlueDemo),
         Field("skeletonCatPurpleDemo", &WinFailPopup::skeletonCatPurpleDemo),
         Field("imageHouseDemo", &WinFailPopup::imageHouseDemo),
         Field("listSkeletonWinCatMom", &WinFailPopup::listSkeletonWinCatMom),
         Field("listSkeletonWinKitten", &WinFailPopup::listSkeletonWinKitten),
         Field("listSkeletonFailKitten", &WinFailPopup::listSkeletonFailKitten),
         Field("timeRunningProgressTotal", &WinFailPopup::timeRunningProgressTotal),
         Field("animScaleWinNormal", &WinFailPopup::animScaleWinNormal),
         Field("animScaleWinHasProgress", &WinFailPopup::animScaleWinHasProgress)});
    // The multiplier refers to the popup through winFailPopup and the popup refers back through
    // multiplyCoin; Build checks the second of these.
    Engine::RegisterComponent<WinMultiplyCoin>(
        "WinMultiplyCoin",
        {Field("winFailPopup", &WinMultiplyCoin::winFailPopup), Field("tranArrow", &WinMultiplyCoin::tranArrow),
         Field("textMultiplyCoin", &WinMultiplyCoin::textMultiplyCoin),
         Field("listMultiplyNum", &WinMultiplyCoin::listMultiplyNum),
         Field("listPosOfPart", &WinMultiplyCoin::listPosOfPart),
         Field("listAngleOfPart", &WinMultiplyCoin::listAngleOfPart),
         Field("timeRunningTotal", &WinMultiplyCoin::timeRunningTotal)});
}

void WinFailPopupScreen::RegisterSprites() {
    HeaderScreen::RegisterSprites();  // the coin icon
    Engine::SpriteLibrary& library = Engine::SpriteLibrary::Get();
    // The same name serves as the library key and as the sprite's own name. The shapes arrive by
    // value and are moved on, so temporaries are not copied.
    auto add = [&library](const char* name, std::vector<Shape> shapes) {
        library.Register(name, Engine::Sprite::FromShapes(std::move(shapes), name));
    };
    add("ResultsCard", UILevelsScreen::CardShapes({9.8f, 15.6f}));
    add("ResultsRibbon", UILevelsScreen::RibbonShapes({8.4f, 1.8f}, HexColor("#ff6f4f")));
    add("ButtonCollect", Button({5.2f, 1.5f}, "#5cc24a"));
    add("ButtonClaim", Button({6.6f, 1.9f}, "#ffbd24"));
    add("ButtonSkipLevel", Button({6.2f, 1.7f}, "#ffbd24"));
    add("ButtonRetry", Button({6.2f, 1.7f}, "#5cc24a"));
    add("ButtonLevels", LevelsButton());
    add("AdBadge", AdBadge());
    add("IconRetry", RetryIcon());
    add("MultiplierTile2", Tile("#4fb6ee"));
    add("MultiplierTile3", Tile("#5ccb49"));
    add("MultiplierTile4", Tile("#ffbb1c"));
    add("MultiplierTile5", Tile("#ff5a47"));
    add("MultiplierArrow", Arrow());
    add("MultiplierGlow", MultiplierGlow());
    add("SunRays", SunRays());
    add("Dot", {Shape::Circle({0.5f, 0.5f}, 0.5f, HexColor("#ffffff"))});
    add("BoxBack", BoxBack());
    add("BoxFront", BoxFront());
    add("RainCloud", RainCloud());
    add("ProgressBack", Bar("#7a4c9e", "#9467b8"));
    add("ProgressFill", Bar("#ffc21f", "#ffe07a"));
    add("PreviewFrame", PreviewFrame());
}

// The caller still has to bind the popup's `menu` links; until then they do nothing or give
// defaults. `error` may be null.
WinFailPopup* WinFailPopupScreen::Build(Engine::Transform* parent, std::string* error) {
    RegisterComponents();
    RegisterSprites();
    std::string reason;
    Engine::GameObject* root = ScreenTemplate::Instantiate(TemplatePath, parent, reason);
    if (!root) return FailPopup(reason, error), nullptr;
    WinFailPopup* popup = root->GetComponent<WinFailPopup>();
    if (!popup || !popup->multiplyCoin) {
        // The template is already instantiated under the parent at this point, so the root is
        // destroyed to leave no half-working screen behind.
        Engine::GameObject::Destroy(root);
        return FailPopup("\"" + std::string(TemplatePath) + "\" lacks the WinFailPopup or its multiplier", error), nullptr;
    }
    for (const PopupButton& slot : kPopupButtons) {
        if (Engine::Button* button = ButtonAt(*root, slot.path)) {
            // The lambda keeps its own copy of the member pointer and a plain pointer to the
            // popup, which sits on the root above these buttons.
            button->onClick.AddListener(popup, [popup, action = slot.action] { (popup->*action)(); });
        }
    }
    if (Engine::Button* claim = ButtonAt(*root, kClaimButton)) {
        // Get cannot give null here, since the check above has already turned away a popup without
        // its multiplier.
        WinMultiplyCoin* multiplier = popup->multiplyCoin.Get();
        claim->onClick.AddListener(multiplier, [multiplier] { multiplier->OnButtonClaimClicked(); });
    }
    return popup;
}

}  // namespace Halvex::Plink
