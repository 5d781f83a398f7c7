#pragma once

namespace Halvex::Plink {

// Registers the player-data components templates may name: GameConfigManager,
// LevelManager and Wallet. Safe to call more than once.
void RegisterDataComponents();

}  // namespace Halvex::Plink
