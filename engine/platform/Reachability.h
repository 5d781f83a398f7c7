#pragma once

#include <chrono>
#include <optional>

namespace Engine {

// Whether the internet can be reached. The real answer comes from the
// machine; a script, a setting or a test may force it either way.
class Reachability final {
public:
    static bool IsReachable();
    // Forces the answer until Reset(); used by scripts ("online") and tests.
    static void Force(bool reachable);
    // Ends a forced answer and forgets the machine's last one.
    static void Reset();

private:
    // The route table is read at most once per kMachineAnswerLife: a level
    // checker asks at every win, hundreds of times a second.
    static constexpr std::chrono::milliseconds kMachineAnswerLife{1000};

    static bool MachineAnswer();
    static bool MachineHasDefaultRoute();
    static std::optional<bool> forced_;
    static std::optional<bool> machine_;
    static std::chrono::steady_clock::time_point machineAsked_;
};

}  // namespace Engine
