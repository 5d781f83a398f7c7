#pragma once

#include <cstdint>
#include <string_view>

namespace Halvex::Plink {

// A cat's part in the attempt: free to draw, waiting with a line, running, home, stopped.
enum class CatState : std::int32_t { Idle = 0, WaitMove = 1, Moving = 2, Pass = 3, Fail = 4 };

// The name written to the trace.
constexpr std::string_view ToString(CatState state) {
    switch (state) {
        case CatState::Idle: return "Idle";
        case CatState::WaitMove: return "WaitMove";
        case CatState::Moving: return "Moving";
        case CatState::Pass: return "Pass";
        case CatState::Fail: return "Fail";
    }
    return "?";
}

}  // namespace Halvex::Plink
