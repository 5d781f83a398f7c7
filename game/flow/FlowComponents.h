#pragma once

namespace Halvex::Plink {

// Registers the game-flow and ad components templates may name:
// GamePlayController, AppManager, GameManager, GameLoading, ReviewClient and
// RewardedManager. Safe to call more than once.
void RegisterFlowComponents();

}  // namespace Halvex::Plink
