#pragma once

namespace Halvex::Plink {

// Registers the game's own UI components templates may name: UICoinEffect,
// UICoinAnimItem and UISkeletonGraphic. Safe to call more than once.
void RegisterGameUiComponents();

}  // namespace Halvex::Plink
