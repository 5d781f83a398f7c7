#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Vec2.h"

namespace App {

struct LaunchOptions;

// What the script runner and the program need from the game, registered by
// the code that builds the game's scenes. An action whose hook is missing
// fails with a message that says so. Main thread; reset between runs.
class ScriptHooks final {
public:
    // The hint lines of the current level as world-space polylines, which the
    // runner draws with the finger one after another; an empty list when the
    // hook drew them itself. Nullopt, with `error` set, when it cannot.
    std::function<std::optional<std::vector<std::vector<Engine::Vec2>>>(std::string& error)> solve;

    // Settings of the simulated ad network from a script ({"fill": bool, ...}).
    std::function<void(const nlohmann::json& settings)> ads;

    // Builds the run's first scene into the current world; false, with
    // `error`, when it cannot. Unset: the placeholder scene.
    std::function<bool(const LaunchOptions& options, std::string& error)> setUpScene;

    static ScriptHooks& instance();
    void Reset() { *this = ScriptHooks(); }
};

}  // namespace App
