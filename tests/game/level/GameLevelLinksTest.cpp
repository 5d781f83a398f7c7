/*
 * Runs the game from its loading scene into level 1 and checks what a level affects on screen
 * through other objects: the lobby's fade panel, the hint button and the camera that makes room
 * for the banner. The fixture wires global state (content root, ad manager, screens, saved data)
 * before the world exists and takes it down in reverse dependency. Tests reach the running level
 * through Flow() and move time on by ticking the world, so nothing depends on the real clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/ads/AdManagerFactory.h"
#include "game/core/Const.h"
#include "game/data/GameData.h"
#include "game/flow/AppManager.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/GamePlayScene.h"
#include "game/flow/GameScenes.h"
#include "game/flow/Menu.h"
#include "game/flow/MenuScreen.h"
#include "game/level/HintController.h"
#include "game/level/LevelController.h"
#include "tests/game/flow/FakeAdManager.h"

namespace LevelTest {
namespace {

using Halvex::Plink::GamePlayController;
using Halvex::Plink::HintController;
using Halvex::Plink::LevelController;
using Halvex::Plink::Menu;

// The player's game with the shipped lobby, from the loading scene on, for
// what a level reaches of the screen only through its links.
class GameLevelLinks : public ::testing::Test {
protected:
    // The order matters: the screens and the store must be in place before the loading scene
    // starts, because the scene flow runs on them. The store is in memory, so each test begins as
    // a new player with no progress.
    void SetUp() override {
        Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
        Engine::Trace::OpenInMemory();
        Engine::Reachability::Force(true);
        Halvex::Ads::AdManagerFactory::SetAdManager(nullptr);
        Halvex::Plink::GamePlayScene::ClearScreens();
        Halvex::Plink::GamePlayScene::AddScreen(&Halvex::Plink::MenuScreen::AddToScene);
        store = std::make_unique<Engine::KeyValueStore>(std::filesystem::path(Engine::KeyValueStore::kMemory));
        Halvex::Plink::GameData::Reset();
        Halvex::Plink::GameData::UseStore(*store);
        world = std::make_unique<Engine::World>();
        Halvex::Plink::RegisterGameScenes(world->scenes());
        ASSERT_TRUE(world->scenes().LoadSceneAsync(Halvex::Plink::Const::SceneLoading));
        // A new player goes straight into level 1.
        ASSERT_TRUE(RunUntil([] { return Flow() && Flow()->CurrentLevel() && Halvex::Plink::GameData::IsPlaying; }));
        world->TickSeconds(1.0);  // past the fade of the level change
    }
    // The world goes first, while the data its objects may use still exists. GameData was handed a
    // reference to the store, so it is reset before the store is destroyed.
    void TearDown() override {
        world.reset();
        Halvex::Plink::GamePlayScene::ClearScreens();
        Halvex::Plink::GameData::Reset();
        store.reset();
        Engine::Reachability::Reset();
        Engine::Trace::Close();
        Engine::Trace::Clear();
    }

    // Ticks one frame at a time until the condition holds. The condition is tested before the
    // first tick, so one that is already true costs no time. The limit counts world seconds, and
    // passing it returns false instead of hanging.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 30.0) {
        const double end = world->time().time + maxSeconds;
        while (!done()) {
            if (world->time().time > end) return false;
            world->TickFrames(1);
        }
        return true;
    }
    // Null until the game play scene has come up, which is why the wait in SetUp tests it before
    // asking for the level.
    static GamePlayController* Flow() { return GamePlayController::instance.Get(); }
    // Looks the button up by name on each call and gives null when the screen has none.
    Engine::GameObject* HintButton() const {
        return world->System<Engine::EventSystem>().FindUiObject(HintController::kHintButtonName);
    }

    std::unique_ptr<Engine::KeyValueStore> store;
    std::unique_ptr<Engine::World> world;
};

TEST_F(GameLevelLinks, TheLevelsFadeLinkCoversTheScreenWithTheLobbysPanel) {
    Menu* menu = Menu::instance.Get();
    ASSERT_TRUE(menu && menu->panel);
    // The panel has to start hidden, or the checks after the fade would prove nothing.
    ASSERT_FALSE(menu->panel->activeSelf());
    LevelController* level = Flow()->CurrentLevel();
    level->links.FadeInPanel(1.0f);
    world->TickSeconds(0.1);
    const auto* image = menu->panel->GetComponent<Engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(menu->panel->activeSelf());
    EXPECT_GT(image->color().a, 0.0f);
    // By now 0.4 s have passed since the fade began, and the panel must be fully opaque.
    world->TickSeconds(0.3);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    level->links.FadeOutPanel();
    // Fading out also ends by switching the panel off, not just by making it transparent.
    world->TickSeconds(0.4);
    EXPECT_FALSE(menu->panel->activeSelf());
}

TEST_F(GameLevelLinks, TheHintButtonOfTheShippedScreenIsNudgedVisibly) {
    Engine::GameObject* button = HintButton();
    ASSERT_NE(button, nullptr);
    HintController* hints = HintController::instance.Get();
    ASSERT_TRUE(hints && hints->hintAnimator);
    // The animator must sit on the very button the player sees; one on another object would run
    // without any visible effect.
    EXPECT_EQ(&hints->hintAnimator->gameObject(), button);

    // Level 4 nudges after 10 s of play; the tutorial levels do not.
    ASSERT_TRUE(Flow()->SelectLevelReload(3));
    // The resting scale is read after the reload, so it belongs to the level under test.
    const float rest = button->transform().localScale().x;
    float largest = rest;
    // 660 frames are 11 s at 60 frames a second, enough for the wait of 10 s and the nudge after
    // it. The peak is recorded along the way because the scale is back at rest by the end.
    for (int frame = 0; frame < 60 * 11; ++frame) {
        world->TickFrames(1);
        largest = std::max(largest, button->transform().localScale().x);
    }
    EXPECT_GT(largest, rest * 1.1f);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, rest);
}

// The banner keeps the bottom of the screen: a level started under it is
// shown whole between the top of the screen and the banner, and one started
// without it uses the whole screen.
TEST_F(GameLevelLinks, ALevelIsShownAboveTheBanner) {
    const float height = static_cast<float>(Engine::Screen::height());
    const float width = static_cast<float>(Engine::Screen::width());
    // Half the height of the level's view in world units: the level reaches from -half to half
    // around y = 0.
    const float half = Halvex::Plink::GameData::MainCameraOthorSize;
    ASSERT_GT(half, 0.0f);
    struct Case {
        float banner;
        float bottomPixel;
    };
    // The last case has a banner as tall as the screen; the room given to it stops at a quarter of
    // the height, so the level never shrinks to nothing.
    for (const Case c : {Case{160.0f, 160.0f}, Case{0.0f, 0.0f}, Case{height, height * 0.25f}}) {
        SCOPED_TRACE(c.banner);
        // The ad manager is replaced before the level is reloaded, since the view is fitted to the
        // banner when a level starts.
        auto ads = std::make_shared<FlowTest::FakeAdManager>();
        ads->bannerLayout = {0.0f, 0.0f, width, c.banner};
        Halvex::Ads::AdManagerFactory::SetAdManager(ads);
        ASSERT_TRUE(Flow()->SelectLevelReload(1));
        world->TickSeconds(1.0);
        const Engine::Camera* camera = Engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        // The bottom edge of the level must land on the top of the banner and its top edge on the
        // top of the screen, each within half a pixel.
        EXPECT_NEAR(camera->WorldToScreenPoint({0.0f, -half, 0.0f}).y, c.bottomPixel, 0.5f);
        EXPECT_NEAR(camera->WorldToScreenPoint({0.0f, half, 0.0f}).y, height, 0.5f);
        // A finger lands where the level's own point is drawn.
        const Engine::Vec3 world = camera->ScreenToWorldPoint(camera->WorldToScreenPoint({1.0f, -2.0f, 0.0f}));
        // The local world hides the fixture's world from here to the end of the loop body, so any
        // ticking has to come earlier.
        EXPECT_NEAR(world.x, 1.0f, 1e-4f);
        EXPECT_NEAR(world.y, -2.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace LevelTest
