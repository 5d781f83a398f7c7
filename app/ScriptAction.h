#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"

namespace App {

// A finger drawn through points: down at the first, through the others at an
// even pace, up at the last. One point: pressed there for `seconds`.
struct ScriptDrag {
    std::vector<Engine::Vec2> points;
    double seconds = 0.5;      // from the press to the last point
    bool screenSpace = false;  // screen pixels (origin bottom-left), else world units through the main camera
};

// One step of a script, already checked. Only the fields of its type mean anything.
struct ScriptAction {
    enum class Type { Drag, Tap, Solve, Until, Online, App, Ads, Clock, Screenshot, Key, Quit };

    Type type = Type::Quit;
    double wait = 0.0;  // script seconds before the action starts
    ScriptDrag drag;
    std::string text;        // Tap: object name; Until: entry name; Screenshot: PNG path; Key: key name
    double seconds = 0.0;    // Until: timeout; Clock: how far the device clock moves (negative: back)
    bool flag = false;       // Online: reachable; App: true for the background
    std::string adsSettings;  // Ads: the settings object, as JSON text

    // The action's key in a script ("drag", "tap", ...).
    static std::string_view Name(Type type);
    std::string_view name() const { return Name(type); }
};

}  // namespace App
