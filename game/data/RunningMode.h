#pragma once

namespace Halvex::Plink {

// What kind of build is running: the shipped game or the level-authoring one.
enum class RunningMode {
    Production = 0,
    StageBuilding = 1,
};

}  // namespace Halvex::Plink
