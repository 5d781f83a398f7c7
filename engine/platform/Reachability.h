#pragma once

#include <optional>

namespace Engine {

// Whether the internet can be reached. The real answer comes from the
// machine; a script, a setting or a test may force it either way.
class Reachability final {
public:
    static bool IsReachable();
    // Forces the answer until Reset(); used by scripts ("online") and tests.
    static void Force(bool reachable);
    static void Reset();

private:
    static bool MachineHasDefaultRoute();
    static std::optional<bool> forced_;
};

}  // namespace Engine
