#pragma once

#include <cstdint>
#include <string_view>

namespace Halvex::Plink {

// The state of one level attempt.
enum class LevelState : std::int32_t { Idle = 0, Moving = 1, Pass = 2, Fail = 3 };

// The name written to the trace.
constexpr std::string_view ToString(LevelState state) {
    switch (state) {
        case LevelState::Idle: return "Idle";
        case LevelState::Moving: return "Moving";
        case LevelState::Pass: return "Pass";
        case LevelState::Fail: return "Fail";
    }
    return "?";
}

}  // namespace Halvex::Plink
