#pragma once

#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/core/LevelTemplate.h"

namespace Halvex::Plink {

// The lobby's start-up until the lobby lands: once loading has finished it
// waits as the lobby does (0.5 s), puts the game manager in GamePlay, and
// 1 s later plays the furthest level the player may play, as the lobby does
// for a new player. With no template there it tries the level before, then
// level 1; with none at all the coming-soon popup opens.
class LobbyStandIn final : public Engine::Component {
public:
    static constexpr float TimeWaitToShow = 0.5f;   // as the lobby's Const::TimeMenuWaitToStart
    static constexpr float TimeWaitToPlay = 1.0f;   // as its Const::TimeWaitToLoadLevel

    // The furthest level with a template: LastProcessing, the one before it,
    // then 0; the template is null when none of them has one.
    static std::pair<int, LevelTemplate> LoadLastProcessingLevel();

    void StartGamePlay();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<LobbyStandIn>(); }

private:
    Engine::Routine ShowLobby();

    bool hasFirstStarted = false;
};

}  // namespace Halvex::Plink
