#pragma once

#include "game/flow/GamePlayScene.h"

namespace Halvex::Plink {

// Stand-ins for the screens of the game scene that have not landed yet, so
// the game plays from start to end without them. Build adds, under one root
// "StandInScreens", only what the screens built before it left out:
// - a Menu, when no screen made one (level play reaches it through its instance);
// - the lobby's start-up (LobbyStandIn), with a level start that lets play
//   begin, when nothing bound `onShowGame`;
// - a results popup "WinFailPopup" (opened, the level removed, and 2 s later
//   the next level after a win or the same one again after a loss), a
//   coming-soon popup (closes after 2 s and goes round to level 1), a
//   no-connection popup (waits for the network) and a no-ads notice (3 s),
//   each for its link when unbound.
class StandInScreens final {
public:
    StandInScreens() = delete;

    static constexpr float TimeResultsShown = 2.0f;
    static constexpr float TimeComingSoonShown = 2.0f;
    static constexpr float TimeNoAdsShown = 3.0f;  // fade in 0.3 s, 2.5 s shown, fade out 0.2 s

    static void Build(GamePlayScene::Parts& parts);
};

}  // namespace Halvex::Plink
