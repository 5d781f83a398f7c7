#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/flow/GameState.h"

namespace Halvex::Plink {

class GameConfigManager;
class ReviewClient;

// The level record, the game state and the in-app review request, for the
// whole run. The first one created becomes Instance and survives scene
// changes; a later one destroys its object. Its first frame loads the hint
// data and handles the very first start of the app.
class GameManager final : public Engine::Component {
public:
    inline static Engine::Weak<GameManager> Instance;

    Engine::Weak<GameConfigManager> gameConfigManager;  // editor; the running one when unset
    GameState currentState = GameState::SessionStart;   // GamePlay once the lobby has shown itself
    Engine::Weak<ReviewClient> reviewClient;            // from the same object

    // The running game manager is in GamePlay: wins and losses count.
    static bool IsGamePlay();

    // The rating popup after a top rating.
    void RequestInAppReview();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<GameManager>(); }

private:
    bool IsInstance() const { return Instance.Get() == this; }
};

}  // namespace Halvex::Plink
