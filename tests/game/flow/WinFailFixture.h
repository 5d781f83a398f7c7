/*
 * Gives each results test its own world with the header's wallet and the popup in it, plus helpers
 * to play a level, open the results, tap buttons and count trace entries. Call Played before Open,
 * so that the level number and its coins are in place when the popup appears. Game data and the
 * trace are static, so they are cleared on both sides of a test and nothing carries over to the
 * next.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Resources.h"
#include "engine/ui/EventSystem.h"
#include "game/data/GameData.h"
#include "game/data/Wallet.h"
#include "game/flow/WinFailPopup.h"
#include "game/flow/WinFailPopupScreen.h"
#include "game/flow/WinMultiplyCoin.h"
#include "game/ui/HeaderScreen.h"
#include "tests/support/RecordingBackend.h"

namespace WinFailTest {

// The shipped results popup over the header's wallet, on a recorded screen,
// with the trace kept in memory. No flow controller: a claim finds no ad.
class WinFailResults : public ::testing::Test {
protected:
    // The order matters: old data goes first, and the content root, backend, sorting layers and
    // camera are in place before the screens are built.
    void SetUp() override {
        Halvex::Plink::GameData::Reset();
        Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
        Engine::Trace::Clear();
        Engine::Trace::OpenInMemory();
        world = std::make_unique<Engine::World>();
        backend = std::make_shared<RecordingBackend>();
        world->System<Engine::RenderSystem>().SetBackend(backend);
        world->System<Engine::RenderSystem>().sortingLayers().SetLayers({"Default", "Popup"});
        Engine::GameObject* camera = Engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>()->orthographicSize = 9.6f;
        wallet = Halvex::Plink::HeaderScreen::Build();
        std::string error;
        popup = Halvex::Plink::WinFailPopupScreen::Build(nullptr, &error);
        ASSERT_NE(popup, nullptr) << error;
        world->TickFrames(1);
        ASSERT_NE(wallet, nullptr);
        wallet->OnStartLevel();
    }
    void TearDown() override {
        // The world goes first, while the trace is still open; `wallet` and `popup` are not usable
        // after this.
        world.reset();
        Engine::Trace::Close();
        Engine::Trace::Clear();
        Halvex::Plink::GameData::Reset();
    }

    // The level with this number (one-based) has just been played, `coins` picked up.
    void Played(int levelNumber, int coins = 0) {
        // Turns the number into a zero-based id: Played(7, 3) stores 6, then picks up three coins
        // one by one. The level is started before the coins, so they count towards it.
        Halvex::Plink::GameData::levelData.Current = levelNumber - 1;
        wallet->OnStartLevel();
        for (int i = 0; i < coins; ++i) wallet->EarnCoinInLevel();
    }
    void Open(bool won) {
        popup->OpenResults(won);
        world->TickFrames(1);
    }
    Halvex::Plink::WinMultiplyCoin& multiplier() { return *popup->multiplyCoin; }
    Engine::EventSystem& events() { return world->System<Engine::EventSystem>(); }
    // False when nothing took the click, which includes a button covered by a blocker.
    bool Tap(std::string_view name) { return events().ClickByName(name) != nullptr; }

    // Trace entries of `kind` with `key` equal to `value`.
    static int CountTrace(std::string_view kind, std::string_view key, const nlohmann::ordered_json& value) {
        int count = 0;
        for (const auto& entry : Engine::Trace::Entries()) {
            // The key is tested before it is read, because indexing a const JSON object with a
            // missing key is undefined.
            if (entry.value("kind", "") == kind && entry.contains(key) && entry[std::string(key)] == value) ++count;
        }
        return count;
    }
    // A results popup that moves on twice shows up here as 2.
    static int LevelChanges() { return CountTrace(Engine::Trace::kState, "results", "NextLevel"); }

    std::unique_ptr<Engine::World> world;
    std::shared_ptr<RecordingBackend> backend;
    Halvex::Plink::Wallet* wallet = nullptr;
    Halvex::Plink::WinFailPopup* popup = nullptr;
};

}  // namespace WinFailTest
