#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/ReviewService.h"
#include "engine/platform/Trace.h"
#include "engine/platform/Vibrator.h"
#include "engine/render/Camera.h"
#include "engine/storage/Resources.h"
#include "engine/ui/EventSystem.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/Menu.h"
#include "game/flow/ReviewClient.h"
#include "game/flow/MenuScreen.h"

namespace PopupTest {

// The shipped menu screen over a camera, its start-up held back (loading
// never finishes), so each popup can be driven on its own. Taps go through
// the event system, as a finger's would.
class MenuScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Halvex::Plink::GameData::Reset();
        Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
        Engine::Reachability::Reset();
        Engine::ReviewService::Reset();
        Engine::Vibrator::Reset();
        Engine::Trace::OpenInMemory();
        Engine::Trace::Clear();
        world = std::make_unique<Engine::World>();
        Engine::GameObject* camera = Engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>()->orthographicSize = 9.6f;
        // The rating popup asks the game manager for reviews.
        Engine::GameObject* manager = Engine::GameObject::Create("GameManager");
        manager->AddComponent<Halvex::Plink::ReviewClient>();
        manager->AddComponent<Halvex::Plink::GameManager>();
    }
    void TearDown() override {
        world.reset();
        Engine::Trace::Close();
        Engine::Trace::Clear();
        Engine::Reachability::Reset();
        Engine::ReviewService::Reset();
        Engine::Vibrator::Reset();
        Halvex::Plink::GameData::Reset();
    }

    Halvex::Plink::Menu* BuildMenu() {
        std::string error;
        menu = Halvex::Plink::MenuScreen::Build(nullptr, &error);
        EXPECT_NE(menu, nullptr) << error;
        world->TickFrames(1);
        return menu;
    }

    Engine::GameObject* Find(std::string_view name) const { return Find(menu->gameObject(), name); }
    static Engine::GameObject* Find(Engine::GameObject& from, std::string_view name) {
        if (from.name() == name) return &from;
        for (size_t i = 0; i < from.transform().childCount(); ++i) {
            if (Engine::GameObject* found = Find(from.transform().GetChild(i).gameObject(), name)) return found;
        }
        return nullptr;
    }
    template <class T>
    T* FindComponent(std::string_view name) const {
        Engine::GameObject* object = Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // A tap at the centre of the named object; true when a button took it.
    bool Tap(std::string_view name) {
        world->TickFrames(1);  // lays the screen out for the tap
        return world->System<Engine::EventSystem>().ClickByName(name) != nullptr;
    }
    // A tap and the press animation of the game's buttons (0.1 s), so the action has run.
    bool TapAndWait(std::string_view name) {
        const bool tapped = Tap(name);
        world->TickSeconds(0.12);
        return tapped;
    }

    // "popup" trace entries for `name`, as "open"/"closed" in order.
    std::vector<std::string> PopupStates(std::string_view name) const {
        std::vector<std::string> states;
        for (const auto& entry : Engine::Trace::Entries()) {
            if (entry.value("kind", "") == "popup" && entry.value("name", "") == name) {
                states.push_back(entry.value("state", ""));
            }
        }
        return states;
    }

    std::unique_ptr<Engine::World> world;
    Halvex::Plink::Menu* menu = nullptr;
};

}  // namespace PopupTest
