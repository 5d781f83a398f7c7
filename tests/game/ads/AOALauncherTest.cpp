#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/DeviceClock.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/data/GameData.h"
#include "game/flow/AOALauncher.h"
#include "tests/game/ads/SimulatedAdsFixture.h"
#include "tests/game/flow/BusCount.h"

namespace {

using namespace Halvex::Plink;
using Halvex::Ads::AOAMode;
using Halvex::Ads::AppOpenAdManager;

// The launcher with an app-open ad loaded during "loading" by a player who
// has not opened the app before (so the cold start shows nothing).
class Launcher : public AdsTest::SimulatedAds {
protected:
    Launcher() {
        GameData::Reset();
        AppOpenAdManager::ResetInstance();
        AppOpenAdManager::UseSdk(&appOpen);
    }
    ~Launcher() override {
        AppOpenAdManager::ResetInstance();
        AppOpenAdManager::UseSdk(nullptr);
        GameData::SetAppOpenAdStartSource({});
        GameData::Reset();
    }

    AOALauncher& Make(AOAMode mode) {
        AOALauncher* made = Engine::GameObject::Create("AOALauncher")->AddComponent<AOALauncher>();
        made->aoaMode = mode;
        world.TickSeconds(1.0);
        return *made;
    }

    // Away for `seconds` of UTC time, the device's zone moving by `zoneShift` meanwhile.
    void Away(AOALauncher& launcher, double seconds, std::chrono::seconds zoneShift = {}) {
        launcher.OnApplicationPause(true);
        Engine::DeviceClock::Advance(seconds);
        Engine::DeviceClock::SetLocalOffset(zoneShift);
        launcher.OnApplicationPause(false);
    }
};

TEST_F(Launcher, AReturnFromTheBackgroundShowsAnAdOnlyWhenEveryCheckAllowsIt) {
    struct Case {
        const char* what;
        AOAMode mode;
        bool otherAdUp;
        int start;        // remote aOAStart
        int opensBefore;  // app opens counted before this return
        double away;
        bool shows;
    };
    const Case cases[] = {
        {"eleven seconds away", AOAMode::Both, false, 1, 0, 11.0, true},
        {"nine seconds away", AOAMode::Both, false, 1, 0, 9.0, false},
        {"app switch mode", AOAMode::AppSwitch, false, 1, 0, 11.0, true},
        {"cold starts only", AOAMode::CoolStarts, false, 1, 0, 11.0, false},
        {"an interstitial is up", AOAMode::Both, true, 1, 0, 11.0, false},
        {"second open of three", AOAMode::Both, false, 3, 1, 11.0, false},
        {"third open of three", AOAMode::Both, false, 3, 2, 11.0, true},
    };
    for (const Case& c : cases) {
        GameData::SetAppOpenAdStartSource([start = c.start] { return start; });
        GameData::userData.appOpenCount = 0;
        AOALauncher& launcher = Make(c.mode);
        GameData::userData.appOpenCount = c.opensBefore;
        if (c.otherAdUp) Signals::Get<FullscreenAdsShownEvent>().Dispatch();
        Away(launcher, c.away);
        EXPECT_EQ(AppOpenAdManager::Instance().IsShowingAppOpenAd(), c.shows) << c.what;
        EXPECT_EQ(GameData::AppOpenCount(), c.opensBefore + 1) << c.what;
        Engine::GameObject::Destroy(&launcher.gameObject());
        world.TickSeconds(7.0);  // any ad closes and the next one loads
        AppOpenAdManager::ResetInstance();
    }
}

TEST_F(Launcher, TimeAwayIsMeasuredInUtcWhateverTheZoneDoes) {
    GameData::SetAppOpenAdStartSource([] { return 0; });
    AOALauncher& launcher = Make(AOAMode::AppSwitch);
    // Nine seconds away while the zone moves an hour forward: still too short.
    Away(launcher, 9.0, std::chrono::hours(1));
    EXPECT_FALSE(AppOpenAdManager::Instance().IsShowingAppOpenAd());
    // Eleven seconds while the zone moves an hour back: long enough.
    Away(launcher, 11.0, std::chrono::hours(0));
    EXPECT_TRUE(AppOpenAdManager::Instance().IsShowingAppOpenAd());
}

TEST_F(Launcher, AClosedFullscreenAdCountsAsTimeAway) {
    GameData::SetAppOpenAdStartSource([] { return 0; });
    AOALauncher& launcher = Make(AOAMode::AppSwitch);
    Engine::DeviceClock::Advance(60.0);
    Signals::Get<FullscreenAdsShownEvent>().Dispatch();
    Signals::Get<FullscreenAdsHiddenEvent>().Dispatch();
    Away(launcher, 5.0);  // five seconds after the rewarded ad closed
    EXPECT_FALSE(AppOpenAdManager::Instance().IsShowingAppOpenAd());
}

TEST_F(Launcher, AColdStartAdShowsWhileLoadingAndItsDismissalEndsLoading) {
    GameData::SetAppOpenAdStartSource([] { return 0; });
    FlowTest::BusCount<ForceStopGameLoading> stopped;
    Make(AOAMode::CoolStarts);
    EXPECT_TRUE(AppOpenAdManager::Instance().IsShowingAppOpenAd());
    world.TickSeconds(6.0);
    EXPECT_EQ(stopped(), 1);
}

TEST_F(Launcher, AnAppSwitchOnlyLauncherLeavesTheColdStartAlone) {
    GameData::SetAppOpenAdStartSource([] { return 0; });
    Make(AOAMode::AppSwitch);
    EXPECT_FALSE(AppOpenAdManager::Instance().IsShowingAppOpenAd());
}

}  // namespace
