/*
 * Draws a complete screen through the SDL backend without a window, saves it as a picture, loads
 * that back and compares a few pixels. The order matters: the world exists first, the backend is
 * attached, the objects are built, the screenshot is requested, and one tick then draws and saves
 * the frame. The sampled points follow from the sizes and offsets in BuildScreen, so a change to
 * the layout there needs matching changes in the checks. No check reads the text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shape.h"
#include "engine/render/Sprite.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"

using namespace Engine;

namespace {

// These colours both build the screen and serve as expected values in the pixel checks.
constexpr Color kBar{0.17f, 0.18f, 0.26f, 1.0f};
constexpr Color kGold{0.98f, 0.75f, 0.15f, 1.0f};
constexpr Color kGreen{0.30f, 0.69f, 0.31f, 1.0f};
constexpr Color kCell{0.36f, 0.55f, 0.86f, 1.0f};

// The size is a size delta: between stretched anchors it is added to the parent's size, so
// negative values act as margins. With both anchors at one point it is the plain size.
RectTransform& Ui(const char* name, Transform& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size,
                  Vec2 position = {}) {
    RectTransform& r = RectTransform::Create(name, &parent);
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = pivot;
    r.sizeDelta = size;
    r.SetAnchoredPosition(position);
    return r;
}

// Without a sprite the image is a plain rectangle of the colour. The component belongs to the game
// object; callers only borrow the reference.
Image& Picture(RectTransform& r, Color color, std::shared_ptr<const Sprite> sprite = nullptr) {
    auto* image = r.gameObject().AddComponent<Image>();
    image->SetColor(color);
    image->sprite = std::move(sprite);
    return *image;
}

Text& Label(RectTransform& r, std::string text, float size, TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* label = r.gameObject().AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->alignment = alignment;
    label->bold = true;
    return *label;
}

// A lobby-like screen: header with coin and counter, a grid of level cells
// in a scroll view, a half-filled progress bar and a play button.
void BuildScreen() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = {0.94f, 0.91f, 0.84f, 1.0f};

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform& root = canvasObject->transform();

    auto rounded = Sprite::FromShapes({Shape::RoundedRect({0, 0, 4, 1}, 0.5f, Color::White())}, "pill");
    auto coin = Sprite::FromShapes({Shape::Circle({0, 0}, 0.5f, kGold),
                                    Shape::Circle({0, 0}, 0.36f, {0.93f, 0.62f, 0.09f, 1.0f}),
                                    Shape::Polygon({{-0.08f, -0.22f}, {0.08f, -0.22f}, {0.08f, 0.22f}, {-0.08f, 0.22f}}, kGold)},
                                   "coin");

    RectTransform& header = Ui("Header", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, 180});
    Picture(header, kBar);
    RectTransform& coinIcon = Ui("ImageCoin", header.transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {10, 10}, {100, 0});
    // Replaces the 10 × 10 given above with the sprite's own size. The coin is one unit across and
    // becomes 100 pixels wide, spanning x 50..150 in the header.
    Picture(coinIcon, Color::White(), coin).SetNativeSize();
    RectTransform& counter = Ui("TextCoin", header.transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {400, 100}, {170, 0});
    Label(counter, FormatN0(12345), 64, TextAnchor::MiddleLeft);

    // 1080 - 80 = 1000 wide and 1920 - 800 = 1120 tall. The top edge lies 240 below the screen's
    // top, so the viewport covers backend y 240..1360.
    RectTransform& viewport = Ui("Viewport", root, {0, 0}, {1, 1}, {0.5f, 1}, {-80, -800}, {0, -240});
    Picture(viewport, {1, 1, 1, 0.35f});
    viewport.gameObject().AddComponent<RectMask2D>();
    RectTransform& content = Ui("Content", viewport.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0});
    auto* grid = content.gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {170, 170};
    grid->spacing = {22, 22};
    grid->padding = {22, 22, 22, 22};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Five columns take 5 × 170 + 4 × 22 + 2 × 22 = 982 of the 1000 available.
    grid->constraintCount = 5;
    content.gameObject().AddComponent<ContentSizeFitter>();
    // Forty cells make eight rows, 8 × 170 + 7 × 22 + 2 × 22 = 1558 tall. That is more than the
    // viewport's 1120, so the mask really has something to clip.
    for (int i = 0; i < 40; ++i) {
        RectTransform& cell = RectTransform::Create("Level" + std::to_string(i), &content.transform());
        Picture(cell, i < 7 ? kCell : Color{0.6f, 0.6f, 0.6f, 1.0f});
        cell.gameObject().AddComponent<Button>();
        RectTransform& number = Ui("Number", cell.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
        Label(number, FormatD2(i + 1), 64).SetColor(Color::White());
    }
    auto* scroll = viewport.gameObject().AddComponent<ScrollRect>();
    scroll->content = &content;

    // The bar covers backend y 1460..1520 and x 140..940. The 100 pixels between the viewport's
    // bottom and the bar stay bare, and cells drawn without clipping would show there.
    RectTransform& progress = Ui("Progress", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {800, 60}, {0, 400});
    Picture(progress, {0.8f, 0.8f, 0.8f, 1.0f}, rounded);
    // Stretched over the whole bar and cut by the fill amount, so half of the fill ends at the
    // bar's middle, x 540.
    RectTransform& fill = Ui("Fill", progress.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    Image& fillImage = Picture(fill, kGold, rounded);
    fillImage.type = Image::Type::Filled;
    fillImage.fillMethod = Image::FillMethod::Horizontal;
    fillImage.fillAmount = 0.5f;

    RectTransform& play = Ui("ButtonPlay", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {560, 180}, {0, 150});
    Picture(play, kGreen, rounded);
    play.gameObject().AddComponent<Button>();
    RectTransform& playLabel = Ui("Label", play.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    Label(playLabel, Format("Level {0}", 8), 72).SetColor(Color::White());
}

// Alpha is not compared. The tolerance of three steps in 255 absorbs rounding to 8-bit channels.
bool Near(Color a, Color b, float tolerance = 3.0f / 255.0f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

TEST(UiScreenshot, ALobbyScreenDrawsHeaderGridProgressAndButton) {
    SdlRenderOptions options;
    options.headless = true;
    std::string error;
    std::shared_ptr<SdlRenderBackend> backend = SdlRenderBackend::Create(options, &error);
    // A machine that cannot create the renderer skips the test instead of failing it.
    if (!backend) GTEST_SKIP() << "no offscreen SDL renderer: " << error;
    World world;
    world.System<RenderSystem>().SetBackend(backend);
    BuildScreen();
    // WHISKERBY_UI_SCREENSHOT keeps the picture for a look.
    const char* keep = std::getenv("WHISKERBY_UI_SCREENSHOT");
    std::string path = keep ? keep : (std::filesystem::temp_directory_path() / "whiskerby-ui-screen.png").string();
    // Requested before the tick, so that the frame drawn there is the one saved.
    world.System<RenderSystem>().RequestScreenshot(path);
    world.TickFrames(1);
    ASSERT_EQ(world.System<RenderSystem>().screenshotResult(), true);
    auto image = SdlRenderBackend::LoadImageFile(path, &error);
    // The picture is already in memory, so the temporary file can go before the assertion; a
    // failed load then leaves nothing behind. A path chosen through the environment variable is
    // kept.
    if (!keep) std::remove(path.c_str());
    ASSERT_TRUE(image) << error;
    // Backend pixels from the top left.
    EXPECT_TRUE(Near(image->GetPixel(540, 10), kBar));            // header bar
    // The point is 43 pixels from the coin's centre at (100, 90), between the inner disc's radius
    // of 36 and the rim's 50.
    EXPECT_TRUE(Near(image->GetPixel(57, 90), kGold));            // coin rim, left in the header
    // The first cell covers x 62..232 and y 262..432, and this point is near its corner, away from
    // the number in the middle.
    EXPECT_TRUE(Near(image->GetPixel(40 + 22 + 5, 260 + 22 + 5), kCell));  // first grid cell
    // Screen y 430 is the middle of the bar, written here from the bottom. The points 300 left and
    // right of the centre fall in different halves of the fill.
    EXPECT_TRUE(Near(image->GetPixel(540 - 300, 1920 - 430), kGold));      // left half of the bar filled
    EXPECT_FALSE(Near(image->GetPixel(540 + 300, 1920 - 430), kGold));     // right half empty
    // The button spans x 260..820, so x 290 is near its left end and clear of the centred label.
    EXPECT_TRUE(Near(image->GetPixel(540 - 250, 1920 - 240), kGreen));     // play button
    // Cells below the viewport's bottom are clipped: the space between viewport and bar shows the background.
    EXPECT_TRUE(Near(image->GetPixel(540, 1920 - 510), {0.94f, 0.91f, 0.84f, 1.0f}));
}

}  // namespace
