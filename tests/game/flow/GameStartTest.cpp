/*
 * Plays the start of the game frame by frame on the world's own clock and checks what is on
 * screen, in the trace and in the store at set moments. StartRun brings up the loading scene, then
 * RunUntil, RunSeconds or TickFrames move time on, so timings are differences between Now()
 * readings. Much of what is checked lives in statics such as AppManager::Instance and GameData,
 * which is why a value set before StartRun can shape the run. The last two tests need no loading
 * scene: they build a bare World and reset the statics they touch.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/ReviewService.h"
#include "engine/platform/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/data/GameData.h"
#include "game/data/Wallet.h"
#include "game/flow/AppManager.h"
#include "game/flow/GameLoading.h"
#include "game/flow/GameManager.h"
#include "game/flow/ReviewClient.h"
#include "tests/game/flow/BusCount.h"
#include "tests/game/flow/GameRunFixture.h"

namespace {

using namespace Halvex::Plink;
using FlowTest::BusCount;
using FlowTest::GameRun;

using GameStart = GameRun;

// Gives an empty name while no scene is active, so a RunUntil condition comparing names simply
// stays false instead of reading through null.
std::string ActiveScene(Engine::World& world) {
    const Engine::Scene* scene = world.scenes().GetActiveScene();
    return scene ? scene->name() : "";
}

// Looks through the loaded scenes, not just the active one, because the text is still expected on
// screen after "GamePlay" has become active and "Loading" is gone. The first scene holding the
// object decides; a missing object counts as not shown.
bool LoadingTextShown(Engine::World& world) {
    for (Engine::Scene* scene : world.scenes().LoadedScenes()) {
        if (const Engine::GameObject* text = scene->Find("TextLoading")) return text->activeInHierarchy();
    }
    return false;
}

TEST_F(GameStart, LoadingShowsForFourAndAHalfSecondsThenTheGameSceneTakesOver) {
    // Created before StartRun so that a start event sent too early would be counted too, which the
    // check for 0 further down relies on.
    BusCount<StartGamePlayEvent> started;
    StartRun();
    EXPECT_EQ(ActiveScene(*world), "Loading");
    ASSERT_TRUE(AppManager::Instance);
    EXPECT_EQ(AppManager::RequestedFrameRate(), 60);
    ASSERT_TRUE(RunUntil([this] { return LoadingTextShown(*world); }));
    const double textShown = Now();
    EXPECT_NEAR(textShown, 1.5, 0.05) << "1 s before the load starts, 0.5 s before the text";
    EXPECT_TRUE(world->scenes().GetSceneByName("GamePlay") == nullptr) << "built, but held back";

    ASSERT_TRUE(RunUntil([this] { return ActiveScene(*world) == "GamePlay"; }));
    const double gameActive = Now();
    EXPECT_GE(gameActive - textShown, 4.5 - 1e-6);  // frame times are sums of 1/60 s
    // The margin of 0.05 s is three frames of 1/60 s, room for the scene switch to land a little
    // after the minimum time.
    EXPECT_LT(gameActive - textShown, 4.55);
    EXPECT_EQ(world->scenes().GetSceneByName("Loading"), nullptr);
    EXPECT_TRUE(LoadingTextShown(*world)) << "the loading screen stays up for the last half second";
    EXPECT_FALSE(AppManager::Instance->IsLoadingFinished());
    EXPECT_EQ(started(), 0);

    ASSERT_TRUE(RunUntil([] { return AppManager::Instance->IsLoadingFinished(); }));
    EXPECT_NEAR(Now() - gameActive, 0.5, 0.05);
    EXPECT_EQ(started(), 1);
    // The finished flag is seen first; the text is only required to be gone one frame later.
    world->TickFrames(1);
    EXPECT_FALSE(LoadingTextShown(*world));
    // The long-lived objects came through the switch.
    EXPECT_TRUE(GameManager::Instance);
    EXPECT_TRUE(GameConfigManager::Instance);
    EXPECT_TRUE(LevelManager::instance);
    EXPECT_TRUE(Wallet::instance);
    EXPECT_TRUE(GamePlayController::instance);
    EXPECT_NEAR(GameData::MainCameraOthorSize, 10.0f, 1e-5f) << "a 9:16 screen keeps the size";
}

// Returns -1 when no loaded scene has the fill object, which keeps "no bar" apart from an empty
// bar at 0 and fails the checks below. The object must carry an Image, since the component is used
// without a null check.
float LoadingBarFill(Engine::World& world) {
    for (Engine::Scene* scene : world.scenes().LoadedScenes()) {
        if (const Engine::GameObject* fill = scene->Find("ProgressFill")) {
            return fill->GetComponent<Engine::Image>()->fillAmount;
        }
    }
    return -1.0f;
}

// The bar is empty until the load starts, takes the build's share once the
// scene is built, then fills with the minimum time and is full as the game comes in.
TEST_F(GameStart, TheLoadingBarFollowsTheBuildThenTheMinimumTime) {
    StartRun();
    // Still short of the 1 s mark at which the load starts.
    RunSeconds(0.9);
    EXPECT_FLOAT_EQ(LoadingBarFill(*world), 0.0f);
    // Now at 1.45 s: the load has begun at 1 s, but the text and the minimum time wait until 1.5
    // s, so the bar should rest on the build's share alone.
    RunSeconds(0.55);
    EXPECT_NEAR(LoadingBarFill(*world), GameLoading::LoadShareOfProgress, 1e-4) << "built, the wait not begun";
    RunSeconds(2.25);  // at 3.7 s: 2.2 s of the minimum time, which began with the text at 1.5 s
    const float share = GameLoading::LoadShareOfProgress;
    // 2.2 of 4.5 s is about 0.489, so the bar should have covered just under half of what the
    // build's share left over.
    EXPECT_NEAR(LoadingBarFill(*world), share + (1.0f - share) * 2.2f / 4.5f, 0.01f);
    // The condition below doubles as a probe: it compares the fill with the highest value so far
    // whenever it is evaluated, and `last` ends up holding the fill seen when the game scene takes
    // over.
    float last = 0.0f;
    ASSERT_TRUE(RunUntil([&] {
        const float fill = LoadingBarFill(*world);
        EXPECT_GE(fill, last) << "the bar never runs back";
        last = std::max(last, fill);
        return ActiveScene(*world) == "GamePlay";
    }));
    EXPECT_NEAR(last, 1.0f, 0.01f);
}

TEST_F(GameStart, AnAdDismissedDuringLoadingEndsItAtOnceButNotBeforeTheTextShows) {
    StartRun();
    RunSeconds(1.2);
    Signals::Get<ForceStopGameLoading>().Dispatch();  // before the text: no lasting effect
    ASSERT_TRUE(RunUntil([this] { return LoadingTextShown(*world); }));
    const double textShown = Now();
    // 3 s is well inside the 4.5 s minimum, so a scene still loading here shows that the early
    // signal was not remembered.
    RunSeconds(3.0);
    EXPECT_EQ(ActiveScene(*world), "Loading");
    Signals::Get<ForceStopGameLoading>().Dispatch();
    // The limit of 0.1 s matters: without the second signal about 1.5 s of waiting would remain
    // and RunUntil would give up.
    ASSERT_TRUE(RunUntil([this] { return ActiveScene(*world) == "GamePlay"; }, 0.1));
    EXPECT_NEAR(Now() - textShown, 3.0, 0.1);
}

TEST_F(GameStart, TheServicesStartBeforeTheAdManagerAndTheLobbyPutsTheGameInPlay) {
    StartRun();
    world->TickFrames(1);
    std::vector<std::string> order;
    // Entries lacking a key read as "", so unrelated trace lines are skipped. Comparing the whole
    // list checks the order and also that neither start happened twice.
    for (const auto& entry : Engine::Trace::Entries()) {
        if (entry.value("app", "") == "InitializeServices") order.push_back("services");
        if (entry.value("ad", "") == "Init") order.push_back("ads");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"services", "ads"}));
    world->TickFrames(1);  // the bootstrap answers on the next frame
    EXPECT_TRUE(AppManager::Instance->ServicesAreReady);

    ASSERT_TRUE(RunUntil([] { return AppManager::Instance->IsLoadingFinished(); }));
    EXPECT_EQ(GameManager::Instance->currentState, GameState::SessionStart);
    // SessionStart is only a passing state; a little over half a second later the game has to be
    // in play.
    RunSeconds(0.55);
    EXPECT_EQ(GameManager::Instance->currentState, GameState::GamePlay);
}

TEST_F(GameStart, ALaterAppManagerDestroysItselfAndTheFirstStays) {
    StartRun();
    AppManager* first = AppManager::Instance.Get();
    // Held weakly so the check after the frame can see that the component was destroyed without
    // touching freed memory.
    Engine::Weak<AppManager> second = Engine::GameObject::Create("AppManager2")->AddComponent<AppManager>();
    world->TickFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(AppManager::Instance.Get(), first);
}

TEST_F(GameStart, TheFirstStartIsReportedOnceEvenWhenTheRunEndsRightAfterIt) {
    // Counts over the whole trace, where level id "-1" marks the first start. The total spans both
    // runs below, so a repeated report would make it 2.
    const auto firstStarts = [] {
        int count = 0;
        for (const auto& entry : Events("af_level_first_achieved")) count += entry["params"]["level_id"] == "-1";
        return count;
    };
    StartRun();
    // Stops as soon as the manager exists, long before loading is done, so the report and the
    // cleared firstOpen flag cannot depend on a finished start.
    ASSERT_TRUE(RunUntil([] { return GameManager::Instance != nullptr; }));
    world->TickFrames(1);
    EXPECT_EQ(firstStarts(), 1);
    EXPECT_FALSE(GameData::userData.firstOpen);

    StartRun();  // the same save store, as after the app was killed
    ASSERT_TRUE(RunUntil([] { return AppManager::Instance && AppManager::Instance->IsLoadingFinished(); }));
    EXPECT_EQ(firstStarts(), 1);
}

// A phone ends an app in the background without warning: leaving the screen,
// or only losing focus, commits whatever is still pending.
TEST_F(GameStart, LeavingTheScreenOrLosingFocusCommitsPendingWrites) {
    // The process id keeps test processes running side by side from sharing one file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("whiskerby-leave-" + std::to_string(getpid()) + ".db");
    for (const bool background : {true, false}) {
        SCOPED_TRACE(background ? "background" : "focus lost");
        // The old store is closed before its file is removed. Starting from no file also keeps the
        // "pending" value of the first pass from satisfying the second.
        store.reset();
        std::filesystem::remove(file);
        store = std::make_unique<Engine::KeyValueStore>(file);
        StartRun();
        ASSERT_TRUE(RunUntil([] { return AppManager::Instance && AppManager::Instance->IsLoadingFinished(); }));
        store->SetInt("pending", 1);
        // A second store opened on the same file sees only what was committed, so this proves the
        // write is still pending before the app leaves.
        EXPECT_FALSE(Engine::KeyValueStore(file).HasKey("pending"));
        if (background) {
            world->System<Engine::AppLifecycle>().GoToBackground(*world);
        } else {
            world->SetApplicationFocus(false);
        }
        EXPECT_EQ(Engine::KeyValueStore(file).GetInt("pending"), 1);
        world.reset();
        GameData::Reset();
    }
    store.reset();
    std::filesystem::remove(file);
}

TEST_F(GameStart, TestAppModeComesFromTheCommandLine) {
    const std::vector<std::string_view> with{"--headless", "--test-app"};
    const std::vector<std::string_view> without{"--headless"};
    EXPECT_TRUE(AppManager::HasTestAppFlag(with));
    EXPECT_FALSE(AppManager::HasTestAppFlag(without));
    // Set ahead of StartRun so the flag is already in place when the run starts up.
    AppManager::testAppFromCommandLine = true;
    StartRun();
    EXPECT_TRUE(AppManager::TestAppMode());
    // Asserted rather than expected, so IsTestApp is not called when the link was never set.
    ASSERT_TRUE(Wallet::links.isTestApp);
    EXPECT_TRUE(Wallet::links.IsTestApp());
}

TEST(CameraSizes, NarrowScreensWidenTheViewAndScreensWithoutAreaKeepIt) {
    struct Case {
        int width, height;
        float halfHeight, halfWidth;
    };
    // At half height 10 a 9:16 screen has half width 10 * 9 / 16 = 5.625, the least a screen with
    // area may show. At 1080x2340 the ratio is 0.4615, so the half height grows to 5.625 / 0.4615
    // = 12.1875; at 1536x2048 the ratio 0.75 already gives 7.5 and the height stays.
    const std::vector<Case> cases = {
        {1080, 2340, 12.1875f, 5.625f},  // 9:19.5
        {1080, 1920, 10.0f, 5.625f},     // 9:16
        {1536, 2048, 10.0f, 7.5f},       // wider than 9:16
        {0, 1920, 10.0f, 0.0f},          // no width: no ratio to widen by
        {1080, 0, 10.0f, 10.0f},         // no height: the camera reads square
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine::World world;
        world.System<Engine::RenderSystem>().SetBackend(std::make_shared<Engine::NullRenderBackend>(c.width, c.height));
        auto* camera = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        camera->orthographicSize = 10.0f;
        GameLoading::SetUpCameraSizes(*camera, c.width, c.height);
        EXPECT_NEAR(GameData::CameraHalfHeight, c.halfHeight, 1e-4f);
        EXPECT_NEAR(GameData::MainCameraOthorSize, c.halfHeight, 1e-4f);
        EXPECT_NEAR(GameData::CameraHalfWidth, c.halfWidth, 1e-4f);
        EXPECT_FLOAT_EQ(camera->orthographicSize, 10.0f) << "the camera itself is left alone";
    }
    GameData::Reset();
}

// The service counts in statics, so it is reset before the first request and again at the end. The
// routine advances only with the ticks: three frames cover request and launch, two more the end of
// the flow.
TEST(ReviewClientTest, LaunchesTheFlowItWasGrantedAndDropsAFailedRequest) {
    Engine::World world;
    Engine::ReviewService::Reset();
    auto* client = Engine::GameObject::Create("GameManager")->AddComponent<ReviewClient>();
    client->StartRoutine(client->RequestReview());
    world.TickFrames(3);
    EXPECT_EQ(Engine::ReviewService::requestCount(), 1);
    EXPECT_EQ(Engine::ReviewService::launchCount(), 1);
    world.TickFrames(2);
    EXPECT_FALSE(client->HasReviewInfo()) << "forgotten once the flow ends";

    // With the failure set the second request is still counted, but the launch count must stay at
    // 1.
    Engine::ReviewService::SetFailure("no store");
    client->StartRoutine(client->RequestReview());
    world.TickFrames(3);
    EXPECT_EQ(Engine::ReviewService::requestCount(), 2);
    EXPECT_EQ(Engine::ReviewService::launchCount(), 1);
    Engine::ReviewService::Reset();
}

}  // namespace
