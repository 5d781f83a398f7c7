#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Vibrator.h"
#include "engine/storage/Resources.h"
#include "game/audio/SoundController.h"
#include "game/data/GameData.h"
#include "game/level/ActionController.h"

namespace ActionTest {

using Halvex::Plink::ActionController;
using Halvex::Plink::ActionType;

constexpr double kFrame = 1.0 / 60.0;
// A step lands on the first frame at or after its time.
constexpr double kSlack = kFrame + 1e-4;

// A skeleton with "walk" (2 s) and "idle" (1 s), written to a content folder
// of the test's own.
inline constexpr const char* kActorJson = R"({
  "bones": [{"name": "root"}],
  "animations": {
    "walk": {"duration": 2, "bones": {"root": {"rotate": [[0, 0], [2, 90]]}}},
    "idle": {"duration": 1, "bones": {"root": {"rotate": [[0, 0], [1, 10]]}}}
  }
})";

// A world at 60 frames per second with a fresh save store, a sound
// controller that records its calls and a recorded vibrator. Callback times
// are seconds after `start`, the moment the test ran OnAction.
class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Halvex::Plink::GameData::Reset();
        Engine::Vibrator::Reset();
        std::string pattern = (std::filesystem::temp_directory_path() / "whiskerby-actions-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        content = pattern;
        std::filesystem::create_directories(content / "skeletons");
        std::ofstream(content / "skeletons" / "actor.json") << kActorJson;
        previousRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(content);
        sound = Engine::GameObject::Create("Sound")->AddComponent<Halvex::Plink::SoundController>();
        world.TickFrames(1);
    }
    void TearDown() override {
        Engine::Resources::SetRoot(previousRoot);
        std::error_code ec;
        std::filesystem::remove_all(content, ec);
        Halvex::Plink::GameData::Reset();
    }

    ActionController* Node(ActionType type, float delay = 0.0f, float action = 0.0f, std::string name = "Node") {
        auto* node = Engine::GameObject::Create(std::move(name))->AddComponent<ActionController>();
        node->actionType = type;
        node->timeDelay = delay;
        node->timeAction = action;
        return node;
    }
    // Records each callback of `node` as seconds since `start`.
    void Record(ActionController* node) {
        node->CallBackEvent.AddListener([this] { callbacks.push_back(Elapsed()); });
    }
    Engine::GameObject* Target(std::string name, Engine::Vec3 position = {}) {
        Engine::GameObject* object = Engine::GameObject::Create(std::move(name));
        object->transform().SetLocalPosition(position);
        return object;
    }
    Engine::SkeletonAnimation* Actor() {
        auto* actor = Engine::GameObject::Create("Actor")->AddComponent<Engine::SkeletonAnimation>();
        actor->skeletonName = "actor";
        return actor;
    }
    // Runs the node's action now and marks the moment.
    void Run(ActionController* node) {
        start = world.time().time;
        node->OnAction();
    }
    double Elapsed() { return world.time().time - start; }
    void RunFor(double seconds) { world.TickSeconds(seconds); }

    Engine::World world;
    std::filesystem::path content;
    std::filesystem::path previousRoot;
    Halvex::Plink::SoundController* sound = nullptr;
    std::vector<double> callbacks;
    double start = 0.0;
};

}  // namespace ActionTest
