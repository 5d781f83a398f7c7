#pragma once

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "game/data/GameData.h"
#include "game/flow/LevelChecker.h"
#include "game/flow/LevelSession.h"
#include "game/level/HintController.h"
#include "game/level/LevelController.h"

namespace Bench {

// A level from its start to the moment its cats run, drawn by its hint, in a
// world of its own; no backend: nothing is drawn.
struct RunningLevel {
    Engine::KeyValueStore store = Engine::KeyValueStore::InMemory();
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Halvex::Plink::LevelSession> session;

    RunningLevel(int index, std::shared_ptr<Engine::RenderBackend> backend) {
        using namespace Halvex::Plink;
        GameData::UseStore(store);
        world = std::make_unique<Engine::World>(1);
        if (backend) world->System<Engine::RenderSystem>().SetBackend(std::move(backend));
        session = std::make_unique<LevelSession>();
        std::string error;
        if (!session->StartLevel(index, &error)) return;
        world->TickFrames(2);
        const HintLevel* hint = session->hints()->hintData.Find(LevelSession::LevelTemplateName(index));
        if (hint) LevelChecker::DrawHint(*world, *session, *hint);
        world->TickSeconds(0.3);  // past the 0.25 s start of the run
    }
    bool Running() const {
        return session->level() && session->level()->CurrentState() == Halvex::Plink::LevelState::Moving;
    }
    ~RunningLevel() {
        session.reset();
        world.reset();
        Halvex::Plink::GameData::Reset();
    }
};

}  // namespace Bench
