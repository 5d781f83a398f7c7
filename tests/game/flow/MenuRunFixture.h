#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/Trace.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Resources.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/AAdManager.h"
#include "game/ads/AdManagerFactory.h"
#include "game/core/Const.h"
#include "game/core/Keys.h"
#include "game/data/GameData.h"
#include "game/flow/AppManager.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/GamePlayScene.h"
#include "game/flow/GameScenes.h"
#include "game/flow/Menu.h"
#include "game/flow/MenuScreen.h"

namespace MenuTest {

// Interstitials that show when told: a shown one reports itself at once
// (FullscreenAdsShownEvent) and closes when the test says (Close). With
// `refuseShow` the ad is ready but its show request fails on the spot.
class Interstitials final : public Halvex::Ads::AAdManager {
public:
    bool ready = false;
    bool refuseShow = false;
    std::vector<std::string> shown;  // placements

    void Close() { DispatchFullscreenAdsHidden(); }

    void Init(bool) override {}
    bool IsInterstitialAdAvailable() override { return ready; }
    bool IsRewardedVideoAvailable() override { return false; }
    bool IsBannerAvailable() override { return false; }
    void PreloadAds() override {}
    void LoadInterstitialAd() override {}
    void LoadRewardedVideoAd() override {}
    void LoadBannerAd() override {}
    void DisplayBannerAd() override {}
    void HideBannerAd() override {}
    void RecreateBannerAd() override {}
    Engine::Rect GetBannerLayout() override { return {}; }
    bool ShowInterstitialAd(std::string_view navigationStr) override {
        if (!ready || refuseShow) return false;
        shown.emplace_back(navigationStr);
        DispatchFullscreenAdsShown();
        return true;
    }
    bool ShowRewardedVideoAd(std::string_view) override { return false; }
    bool HasUserConsent() override { return true; }
    bool IsInitialized() override { return true; }
};

// A whole game run with the real lobby: loading scene, then the game scene
// with the menu screen, over a memory store that outlives the run.
class MenuRun : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
        Engine::Trace::OpenInMemory();
        Engine::Trace::Clear();
        Engine::Reachability::Force(true);
        ads = std::make_shared<Interstitials>();
        Halvex::Ads::AdManagerFactory::SetAdManager(ads);
        Halvex::Plink::GamePlayScene::ClearScreens();
        Halvex::Plink::GamePlayScene::AddScreen(&Halvex::Plink::MenuScreen::AddToScene);
        store = std::make_unique<Engine::KeyValueStore>(std::filesystem::path(Engine::KeyValueStore::kMemory));
    }
    void TearDown() override {
        world.reset();
        Halvex::Plink::GamePlayScene::ClearScreens();
        Halvex::Plink::GameData::Reset();
        store.reset();
        Halvex::Plink::GamePlayController::remoteIntSource = nullptr;
        Halvex::Ads::AdManagerFactory::SetAdManager(nullptr);
        Engine::Reachability::Reset();
        Engine::Trace::Close();
        Engine::Trace::Clear();
    }

public:
    // A player who has been here before: started levels up to `levelMax`
    // (1-based), may play up to index `lastProcessing` and last played `current`.
    void SaveReturningPlayer(int levelMax, int lastProcessing, int current) {
        Halvex::Plink::GameData::Reset();
        Halvex::Plink::GameData::UseStore(*store);
        store->SetInt(Halvex::Plink::Keys::UserLevelMaxKey, levelMax);
        Halvex::Plink::GameData::levelData.LastProcessing = lastProcessing;
        Halvex::Plink::GameData::levelData.Current = current;
        Halvex::Plink::GameData::levelData.LastWin = lastProcessing - 1;
        Halvex::Plink::GameData::SaveLevelData();
    }

    // From the loading scene to the game scene taking over (StartGamePlayEvent).
    void StartRun() {
        world.reset();
        Halvex::Plink::GameData::Reset();
        Halvex::Plink::GameData::UseStore(*store);
        world = std::make_unique<Engine::World>();
        Halvex::Plink::RegisterGameScenes(world->scenes());
        ASSERT_TRUE(world->scenes().LoadSceneAsync(Halvex::Plink::Const::SceneLoading));
        ASSERT_TRUE(RunUntil([] { return Halvex::Plink::AppManager::Instance &&
                                         Halvex::Plink::AppManager::Instance->IsLoadingFinished(); }))
            << "loading never finished";
    }
    // A returning player's run up to the lobby with every button in place.
    void RunToLobby() {
        SaveReturningPlayer(3, 2, 2);
        StartRun();
        world->TickSeconds(4.0);
        ASSERT_TRUE(menu()->UIMenu->activeInHierarchy());
    }
    // Interstitials due at every gated navigation from now on.
    void MakeInterstitialsDue() {
        Halvex::Plink::GamePlayController::remoteIntSource = [](std::string_view, int) { return 0; };
        ads->ready = true;
    }

    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 30.0) {
        const double end = world->time().time + maxSeconds;
        while (!done()) {
            if (world->time().time > end) return false;
            world->TickFrames(1);
        }
        return true;
    }
    double Now() const { return world->time().time; }
    void RunSeconds(double seconds) { world->TickSeconds(seconds); }

    static Halvex::Plink::Menu* menu() { return Halvex::Plink::Menu::instance.Get(); }
    static Halvex::Plink::GamePlayController* flow() { return Halvex::Plink::GamePlayController::instance.Get(); }

    // A finger's tap on the named object, then the press animation (0.1 s).
    bool Tap(std::string_view name) {
        world->TickFrames(1);
        const bool tapped = world->System<Engine::EventSystem>().ClickByName(name) != nullptr;
        world->TickSeconds(0.12);
        return tapped;
    }

    // Attribution events named `event` so far.
    static int Count(std::string_view event) {
        int count = 0;
        for (const auto& entry : Engine::Trace::Entries()) {
            count += entry.value("kind", "") == "attribution" && entry.value("event", "") == event;
        }
        return count;
    }
    static int LevelStarts() { return Count("af_level_played"); }
    // Times the popup object `name` opened ("popup" trace entries).
    static int PopupOpens(std::string_view name) {
        int count = 0;
        for (const auto& entry : Engine::Trace::Entries()) {
            count += entry.value("kind", "") == "popup" && entry.value("name", "") == name &&
                     entry.value("state", "") == "open";
        }
        return count;
    }
    // Times the results were shown (they unlock the screen, traced as a "state" entry).
    static int ResultsShown() {
        int count = 0;
        for (const auto& entry : Engine::Trace::Entries()) {
            count += entry.value("kind", "") == "state" && entry.value("menu", "") == "lockUI" &&
                     entry.value("locked", true) == false;
        }
        return count;
    }

    std::shared_ptr<Interstitials> ads;
    std::unique_ptr<Engine::KeyValueStore> store;
    std::unique_ptr<Engine::World> world;
};

}  // namespace MenuTest
