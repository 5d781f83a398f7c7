/*
 * Draws the art of the levels list from vector shapes and turns its template into a working popup.
 * The shape functions return layers from back to front, with y pointing up, so a layer raised a
 * little leaves a strip of the one beneath it showing along the bottom. Build runs the steps in
 * order: component types, then sprites, then the template, then the button listeners. A template
 * that fails to build ends the work with null, while a missing button is only logged.
 */
#include "game/ui/ScreenTemplate.h"
#include "game/ui/UILevelsScreen.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiComponents.h"
#include "game/core/Utils.h"
#include "game/ui/UILevelItem.h"
#include "game/ui/UILevelsPopup.h"

namespace Halvex::Plink {

namespace {

using Engine::Color;
using Engine::Shape;
using Engine::Vec2;

Color HexColor(std::string_view hex) { return Utils::ConverterHexToColor(hex); }

constexpr float kCell = 1.56f;  // sprite units: cells are 156 canvas units square

// A paw print centred on `c`, `s` units across.
void AddPaw(std::vector<Shape>& shapes, Vec2 c, float s, Color color) {
    // The offsets are fractions of `s`. The outer toes reach 0.36 + 0.12 = 0.48 to each side, so
    // the print is 0.96 * s wide, or about 0.53 units at the 0.55 the card uses.
    shapes.push_back(Shape::Ellipse(c, {0.32f * s, 0.26f * s}, color));
    const Vec2 toes[] = {{-0.36f, 0.3f}, {-0.13f, 0.5f}, {0.13f, 0.5f}, {0.36f, 0.3f}};
    for (Vec2 t : toes) shapes.push_back(Shape::Circle(c + t * s, 0.12f * s, color));
}

// A cell: a darker rim showing below the face, a shine along the top.
std::vector<Shape> CellBase(Color rim, Color face, Color shine) {
    // The rim spans y from 0 to 1.5 and the face from 0.1 to 1.56, so 0.1 of rim shows below and
    // none above. The shine comes last because it has to lie on the face.
    return {Shape::RoundedRect({0, 0, kCell, kCell - 0.06f}, 0.3f, rim),
            Shape::RoundedRect({0, 0.1f, kCell, kCell - 0.1f}, 0.3f, face),
            Shape::RoundedRect({0.16f, 1.16f, kCell - 0.32f, 0.2f}, 0.1f, shine)};
}

std::vector<Shape> LockedCell() {
    std::vector<Shape> s = CellBase(HexColor("#8e7fa8"), HexColor("#c4b8d8"), HexColor("#d9d0e6"));
    const Color lock = HexColor("#f6f2fb");
    std::vector<Vec2> shackle;
    // Thirteen points sweep half a circle from right to left: (0.97, 0.86) at i = 0, the top
    // (0.78, 1.06) at i = 6, and (0.59, 0.86) at i = 12.
    for (int i = 0; i <= 12; ++i) {
        const float a = 3.14159265f * static_cast<float>(i) / 12.0f;
        shackle.push_back({0.78f + 0.19f * std::cos(a), 0.86f + 0.2f * std::sin(a)});
    }
    s.push_back(Shape::Stroke(shackle, 0.1f, lock));
    // The body reaches up to y 0.88 and is added after the shackle, so it hides the open ends at
    // 0.86.
    s.push_back(Shape::RoundedRect({0.49f, 0.38f, 0.58f, 0.5f}, 0.09f, lock));
    // The keyhole is a circle and a tapering slot in the rim's colour, which makes it read as a
    // hole through the lock.
    s.push_back(Shape::Circle({0.78f, 0.66f}, 0.07f, HexColor("#8e7fa8")));
    s.push_back(Shape::Polygon({{0.75f, 0.48f}, {0.81f, 0.48f}, {0.8f, 0.64f}, {0.76f, 0.64f}}, HexColor("#8e7fa8")));
    return s;
}

// Not built on CellBase, because a cream layer sits between the rim and the orange face. The
// orange is inset 0.09 from the cream on all four sides, which leaves an even border.
std::vector<Shape> CurrentCell() {
    return {Shape::RoundedRect({0, 0, kCell, kCell - 0.06f}, 0.3f, HexColor("#d25d08")),
            Shape::RoundedRect({0, 0.1f, kCell, kCell - 0.1f}, 0.3f, HexColor("#fff4dc")),
            Shape::RoundedRect({0.09f, 0.19f, kCell - 0.18f, kCell - 0.28f}, 0.24f, HexColor("#ff9526")),
            Shape::RoundedRect({0.22f, 1.12f, kCell - 0.44f, 0.16f}, 0.08f, HexColor("#ffc47c"))};
}

// Ten corners, 36 degrees apart, alternate between the outer radius and 0.45 of it. The 0.5 turns
// the first corner to 90 degrees, so one tip points straight up; with r = 0.2 the inner corners
// lie 0.09 from the centre.
std::vector<Shape> Star(Vec2 c, float r, Color color) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float a = 3.14159265f * (0.5f + static_cast<float>(i) / 5.0f);
        const float radius = i % 2 == 0 ? r : r * 0.45f;
        points.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
    }
    return {Shape::Polygon(points, color)};
}

std::vector<Shape> DoneCell() {
    std::vector<Shape> s = CellBase(HexColor("#3a8f2d"), HexColor("#5fc24d"), HexColor("#8fdc7f"));
    // The badge reaches 1.3 + 0.24 = 1.54 and so stays inside the 1.56 cell; its star has a radius
    // of 0.2 and leaves a ring of green around it.
    s.push_back(Shape::Circle({1.3f, 1.3f}, 0.24f, HexColor("#3a8f2d")));
    for (const Shape& star : Star({1.3f, 1.29f}, 0.2f, HexColor("#ffd23f"))) s.push_back(star);
    return s;
}

// The fourth state is "unlocked, not won": a level opened by the win before
// it looks the same as one skipped past, so the cell carries no skip mark.
std::vector<Shape> SkipCell() { return CellBase(HexColor("#2b74c7"), HexColor("#58a9f5"), HexColor("#8cc6fa")); }

std::vector<Shape> CloseButton() {
    std::vector<Shape> s = UILevelsScreen::RoundButtonShapes(1.2f, HexColor("#b8322a"), HexColor("#f25546"));
    const Color white = HexColor("#ffffff");
    // The two strokes cross at (0.6, 0.64), close to the centre of the raised face at (0.6, 0.65)
    // and not that of the base at (0.6, 0.6).
    s.push_back(Shape::Stroke({{0.4f, 0.44f}, {0.8f, 0.84f}}, 0.14f, white));
    s.push_back(Shape::Stroke({{0.4f, 0.84f}, {0.8f, 0.44f}}, 0.14f, white));
    return s;
}

// The light sheet leaves 0.06 of the darker edge at the left, right and bottom, and 0.04 at the
// top.
std::vector<Shape> InnerPanel(Vec2 size) {
    return {Shape::RoundedRect({0, 0, size.x, size.y}, 0.36f, HexColor("#efd3a6")),
            Shape::RoundedRect({0.06f, 0.06f, size.x - 0.12f, size.y - 0.1f}, 0.32f, HexColor("#f9ead0"))};
}

Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Lighter(Color c, float k) { return Color::Lerp(c, Color::White(), k); }

// Images whose button calls `action` on the popup, by path below its root.
struct ButtonSlot {
    // Looked up from the popup's root in Build, so it must match the object names in the template.
    std::string_view path;
    void (UILevelsPopup::*action)();
};
constexpr ButtonSlot kButtons[] = {{"contentPanel/buttonClose", &UILevelsPopup::OnCloseButtonClicked}};

// Reports a failure both ways, to the log and to the caller's string if there is one. The result
// is false every time.
bool FailLevels(const std::string& message, std::string* error) {
    Engine::Log::Error("levels screen: " + message);
    if (error) *error = message;
    return false;
}

}  // namespace

std::vector<Shape> UILevelsScreen::CardShapes(Vec2 size) {
    std::vector<Shape> s{Shape::RoundedRect({0, 0, size.x, size.y - 0.2f}, 0.6f, HexColor("#c68a4c")),
                         Shape::RoundedRect({0, 0.2f, size.x, size.y - 0.2f}, 0.6f, HexColor("#f4cd93")),
                         Shape::RoundedRect({0.2f, 0.4f, size.x - 0.4f, size.y - 0.62f}, 0.46f, HexColor("#fff6e6"))};
    // Faint paw prints on the paper.
    const Color paw = HexColor("#f9e7c8");
    // Fractions of the card, not units, so the prints spread out with its size. On a 10 by 16.2
    // card the first one lands at x = 0.4 + 0.16 * 9.2 = 1.872 and y = 0.6 + 0.2 * 15 = 3.6.
    const Vec2 spots[] = {{0.16f, 0.2f}, {0.8f, 0.12f}, {0.12f, 0.62f}, {0.86f, 0.48f}, {0.22f, 0.88f}, {0.78f, 0.83f}};
    for (Vec2 f : spots) AddPaw(s, {0.4f + f.x * (size.x - 0.8f), 0.6f + f.y * (size.y - 1.2f)}, 0.55f, paw);
    return s;
}

// The order of the layers makes the ribbon look folded: notched tails at the back, then the dark
// folds, then the band over both. Each tail is 1.4 wide, but the band starts at 0.6 and covers the
// rest. The folds fill the triangle between the tail's lower edge and the band's, at 0.2 * h. The
// highlight is w - 1.6 wide, so the width has to be greater than 1.6.
std::vector<Shape> UILevelsScreen::RibbonShapes(Vec2 size, Color main) {
    const float w = size.x, h = size.y, tail = 1.1f;
    const Color back = Darker(main, 0.78f), fold = Darker(main, 0.55f);
    return {Shape::Polygon({{0, 0}, {tail + 0.3f, 0}, {tail + 0.3f, 0.7f * h}, {0, 0.7f * h}, {0.36f, 0.35f * h}}, back),
            Shape::Polygon({{w, 0}, {w - tail - 0.3f, 0}, {w - tail - 0.3f, 0.7f * h}, {w, 0.7f * h}, {w - 0.36f, 0.35f * h}},
                           back),
            Shape::Polygon({{0.6f, 0.2f * h}, {tail + 0.3f, 0}, {tail + 0.3f, 0.2f * h}}, fold),
            Shape::Polygon({{w - 0.6f, 0.2f * h}, {w - tail - 0.3f, 0}, {w - tail - 0.3f, 0.2f * h}}, fold),
            Shape::RoundedRect({0.6f, 0.2f * h, w - 1.2f, 0.8f * h}, 0.2f, main),
            Shape::RoundedRect({0.8f, 0.8f * h, w - 1.6f, 0.09f * h}, 0.045f * h, Lighter(main, 0.35f))};
}

std::vector<Shape> UILevelsScreen::ButtonShapes(Vec2 size, Color base, Color face, Color shine) {
    // The corner follows the height until the cap: a height of 1 gives 0.45, and from 1.22 upwards
    // it stays at 0.56.
    const float r = std::min(0.5f * size.y - 0.05f, 0.56f);
    return {Shape::RoundedRect({0, 0, size.x, size.y - 0.14f}, r, base),
            Shape::RoundedRect({0, 0.14f, size.x, size.y - 0.14f}, r, face),
            Shape::RoundedRect({0.3f, 0.64f * size.y, size.x - 0.6f, 0.18f * size.y}, 0.09f * size.y, shine)};
}

std::vector<Shape> UILevelsScreen::RoundButtonShapes(float d, Color base, Color face) {
    // The face is 0.07 smaller in radius and sits 0.05 higher, so the base shows 0.12 at the
    // bottom but only 0.02 at the top.
    return {Shape::Circle({0.5f * d, 0.5f * d}, 0.5f * d, base),
            Shape::Circle({0.5f * d, 0.5f * d + 0.05f}, 0.5f * d - 0.07f, face),
            Shape::Ellipse({0.5f * d, 0.78f * d}, {0.26f * d, 0.08f * d}, Lighter(face, 0.4f))};
}

void UILevelsScreen::RegisterComponents() {
    using Engine::Field;
    Engine::RegisterUiComponents();
    // The strings are the names by which a template refers to the type and its fields, so renaming
    // one here means changing the templates too. The first two fields belong to the base class
    // Popup.
    Engine::RegisterComponent<UILevelsPopup>(
        "UILevelsPopup",
        {Field("contentPanel", &Popup::contentPanel), Field("startScaleValue", &Popup::startScaleValue),
         Field("contentContainer", &UILevelsPopup::contentContainer),
         Field("levelItemTemplate", &UILevelsPopup::levelItemTemplate),
         Field("levelFakeItemTemplate", &UILevelsPopup::levelFakeItemTemplate),
         Field("scrollRect", &UILevelsPopup::scrollRect)});
    Engine::RegisterComponent<UILevelItem>(
        "UILevelItem", {Field("lockedComponent", &UILevelItem::lockedComponent),
                        Field("inProgressComponent", &UILevelItem::inProgressComponent),
                        Field("doneComponent", &UILevelItem::doneComponent),
                        Field("skipComponent", &UILevelItem::skipComponent),
                        Field("textLevelNum", &UILevelItem::textLevelNum)});
}

void UILevelsScreen::RegisterSprites() {
    Engine::SpriteLibrary& library = Engine::SpriteLibrary::Get();
    auto add = [&library](const char* name, std::vector<Shape> shapes) {
        library.Register(name, Engine::Sprite::FromShapes(std::move(shapes), name));
    };
    // Sizes are the canvas rectangles divided by 100: the card is 1000 by 1620 canvas units. A
    // rectangle resized in the template needs its new size here, or the corners stretch.
    add("LevelsCard", CardShapes({10.0f, 16.2f}));
    add("LevelsInner", InnerPanel({9.4f, 13.7f}));
    add("LevelsRibbon", RibbonShapes({7.6f, 1.7f}, HexColor("#8c5bd6")));
    add("ButtonClose", CloseButton());
    add("LevelCellLocked", LockedCell());
    add("LevelCellCurrent", CurrentCell());
    add("LevelCellDone", DoneCell());
    add("LevelCellSkip", SkipCell());
}

UILevelsPopup* UILevelsScreen::Build(Engine::Transform* parent, std::string* error) {
    RegisterComponents();
    RegisterSprites();
    std::string reason;
    UILevelsPopup* popup = ScreenTemplate::Build<UILevelsPopup>(TemplatePath, parent, "UILevelsPopup", reason);
    // The comma drops the false from FailLevels and returns the null pointer after it.
    if (!popup) return FailLevels(reason, error), nullptr;
    Engine::GameObject* root = &popup->gameObject();
    for (const ButtonSlot& slot : kButtons) {
        Engine::Transform* found = root->transform().Find(slot.path);
        Engine::Button* button = found ? found->gameObject().GetComponent<Engine::Button>() : nullptr;
        // A missing object and an object without a Button end up here alike. The popup is still
        // returned, just without that action.
        if (!button) {
            Engine::Log::Error("levels screen: no button at \"" + std::string(slot.path) + "\"");
            continue;
        }
        // The lambda keeps its own copy of the member pointer and calls it on this popup, so one
        // loop serves every row of the table.
        button->onClick.AddListener(popup, [popup, action = slot.action] { (popup->*action)(); });
    }
    return popup;
}

}  // namespace Halvex::Plink
