/*
 * Reads a script from JSON text and checks it in full before handing it out. Load reads the file
 * and passes its text to Parse, which turns each list entry into a ScriptAction and then checks
 * the order of the whole list. Kinds is the single table of action keys: parsing looks up a key to
 * get the type and the value parser, and ScriptAction::Name looks up the other way. The helpers
 * return a problem as text, empty for none, and callers further out put the place in front of it.
 */
#include "app/Script.h"

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/BoundedJson.h"
#include "engine/core/SmallFile.h"
#include "sdk/AdNetworkSettings.h"

namespace App {

using nlohmann::json;
using Type = ScriptAction::Type;

namespace {
// Limits that keep every duration and point well inside what frames and
// floats can count; no sensible script comes near them.
constexpr double kMaxSeconds = 1.0e6;
constexpr double kMaxClockSeconds = 1.0e9;  // about 31 years either way
constexpr double kMaxCoordinate = 1.0e6;
constexpr double kDefaultUntilTimeout = 30.0;

// Reads one action's value into `out`; returns what is wrong, empty when fine.
using ValueParser = std::function<std::string(const json& value, ScriptAction& out)>;

// One row of the table. The parser sees only the value under the action's key; "wait" and
// "timeout" are read by ParseAction.
struct ActionKind {
    std::string_view key;
    Type type;
    ValueParser parse;
};

// Both bounds are included. The type is tested first, as get<double> throws on a string or a list.
bool IsNumber(const json& value, double min, double max) {
    if (!value.is_number()) return false;
    double v = value.get<double>();
    return std::isfinite(v) && v >= min && v <= max;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string NonEmptyText(const json& value, std::string& out, std::string_view what) {
    if (!value.is_string() || value.get<std::string>().empty()) return "expects " + std::string(what);
    out = value.get<std::string>();
    return {};
}

// Only the JSON value true passes: 1 and "true" are refused, and so is false.
std::string MustBeTrue(const json& value) { return value == json(true) ? std::string() : "expects true"; }

std::string ParsePoint(const json& value, Engine::Vec2& out) {
    if (!value.is_array() || value.size() != 2 || !IsNumber(value[0], -kMaxCoordinate, kMaxCoordinate) ||
        !IsNumber(value[1], -kMaxCoordinate, kMaxCoordinate)) {
        return "must be [x, y] with numbers within ±1e6";
    }
    // Values narrow to float here; near the limit of 1e6 neighbouring floats are 0.0625 apart.
    out = {value[0].get<float>(), value[1].get<float>()};
    return {};
}

std::string ParseDrag(const json& value, ScriptAction& out) {
    if (!value.is_object()) return "expects {\"points\": [[x, y], ...], \"seconds\": s, \"space\": \"world\"|\"screen\"}";
    // Fields may come in any order, and the optional ones keep the defaults of ScriptDrag: 0.5
    // seconds and world space.
    for (const auto& [key, field] : value.items()) {
        if (key == "points") {
            if (!field.is_array() || field.empty()) return "\"points\" must be a non-empty list of [x, y]";
            for (size_t i = 0; i < field.size(); ++i) {
                Engine::Vec2 point;
                if (std::string problem = ParsePoint(field[i], point); !problem.empty()) {
                    return "points[" + std::to_string(i) + "] " + problem;
                }
                out.drag.points.push_back(point);
            }
        } else if (key == "seconds") {
            if (!IsNumber(field, 0.0, kMaxSeconds)) return "\"seconds\" must be a number from 0 to 1e6";
            out.drag.seconds = field.get<double>();
        } else if (key == "space") {
            if (field != "world" && field != "screen") return "\"space\" must be \"world\" or \"screen\"";
            out.drag.screenSpace = field == "screen";
        } else {
            return "unknown field " + Quoted(key) + " (points, seconds, space)";
        }
    }
    // The list is empty here only if the field is missing, as an empty one was refused above.
    if (out.drag.points.empty()) return "needs \"points\"";
    return {};
}

std::string ParseAds(const json& value, ScriptAction& out) {
    if (std::string problem = Sdk::AdNetworkSettings::Check(value, false); !problem.empty()) return problem;
    // Kept as text, so ScriptAction needs no JSON type; the runner parses it again when the action
    // starts.
    out.adsSettings = value.dump();
    return {};
}

const std::vector<ActionKind>& Kinds() {
    // Built on the first call and never changed, so pointers to its rows stay valid. A new action
    // needs a row here as well as its cases in the runner's switches.
    static const std::vector<ActionKind> kinds{
        {"drag", Type::Drag, ParseDrag},
        {"tap", Type::Tap,
         [](const json& v, ScriptAction& out) { return NonEmptyText(v, out.text, "the name of an object"); }},
        {"solve", Type::Solve, [](const json& v, ScriptAction&) { return MustBeTrue(v); }},
        {"until", Type::Until,
         [](const json& v, ScriptAction& out) { return NonEmptyText(v, out.text, "the name of a trace entry"); }},
        {"online", Type::Online,
         [](const json& v, ScriptAction& out) {
             if (!v.is_boolean()) return std::string("expects true or false");
             out.flag = v.get<bool>();
             return std::string();
         }},
        {"app", Type::App,
         [](const json& v, ScriptAction& out) {
             if (v != "background" && v != "foreground") return std::string("expects \"background\" or \"foreground\"");
             out.flag = v == "background";
             return std::string();
         }},
        {"ads", Type::Ads, ParseAds},
        {"clock", Type::Clock,
         [](const json& v, ScriptAction& out) {
             if (!IsNumber(v, -kMaxClockSeconds, kMaxClockSeconds)) return std::string("expects seconds within ±1e9");
             out.seconds = v.get<double>();
             return std::string();
         }},
        {"screenshot", Type::Screenshot,
         [](const json& v, ScriptAction& out) { return NonEmptyText(v, out.text, "a PNG file path"); }},
        {"key", Type::Key,
         [](const json& v, ScriptAction& out) {
             if (v != "Escape") return std::string("expects \"Escape\" (the back key)");
             out.text = v.get<std::string>();
             return std::string();
         }},
        {"quit", Type::Quit, [](const json& v, ScriptAction&) { return MustBeTrue(v); }},
    };
    return kinds;
}

const ActionKind* FindKind(std::string_view key) {
    for (const ActionKind& kind : Kinds()) {
        if (kind.key == key) return &kind;
    }
    return nullptr;
}

// The one action key of `object`, or what is wrong.
std::string FindActionKey(const json& object, const ActionKind*& found) {
    found = nullptr;
    // The first key that is no action is only remembered, because an action may still follow.
    // {"tpa": "Play"} gives unknown action "tpa", while {"tap": "Play", "x": 1} passes here and
    // ParseAction reports the "x".
    std::string unknown;
    for (const auto& [key, value] : object.items()) {
        if (const ActionKind* kind = FindKind(key)) {
            if (found) return "has two actions, " + Quoted(found->key) + " and " + Quoted(key);
            found = kind;
        } else if (key != "wait" && key != "timeout" && unknown.empty()) {
            unknown = key;
        }
    }
    if (!found) return unknown.empty() ? "has no action" : "unknown action " + Quoted(unknown);
    return {};
}

// Reads one action; returns what is wrong, empty when fine. `key` is the
// action's key once known, for the message.
std::string ParseAction(const json& object, ScriptAction& out, std::string_view& key) {
    if (!object.is_object()) return "must be an object such as {\"tap\": \"Play\"}";
    const ActionKind* kind = nullptr;
    if (std::string problem = FindActionKey(object, kind); !problem.empty()) return problem;
    // Set before the value is read, so a bad value is reported with its action. The view points at
    // the table's key, not into the JSON.
    key = kind->key;
    out.type = kind->type;
    // The default goes in before the loop below, which replaces it when there is a "timeout".
    if (out.type == Type::Until) out.seconds = kDefaultUntilTimeout;
    // The const operator[] needs a key that exists, and FindActionKey has just seen this one in
    // the object.
    if (std::string problem = kind->parse(object[kind->key], out); !problem.empty()) return problem;
    for (const auto& [field, value] : object.items()) {
        if (field == kind->key) continue;
        if (field == "wait") {
            if (!IsNumber(value, 0.0, kMaxSeconds)) return "\"wait\" must be a number of seconds from 0 to 1e6";
            out.wait = value.get<double>();
        } else if (field == "timeout" && out.type == Type::Until) {
            if (!IsNumber(value, 0.0, kMaxSeconds)) return "\"timeout\" must be a number of seconds from 0 to 1e6";
            out.seconds = value.get<double>();
        } else {
            // A "timeout" on an action other than until ends here too, so it is not silently
            // ignored.
            return "unknown field " + Quoted(field);
        }
    }
    return {};
}

// Pointer actions cannot reach an app that is not on screen: its frames do not run.
std::string CheckForeground(const std::vector<ScriptAction>& actions) {
    std::optional<size_t> sentAway;
    for (size_t i = 0; i < actions.size(); ++i) {
        const ScriptAction& a = actions[i];
        // A second background keeps the first index: with background at 1 and 3 and a tap at 4,
        // the message for 4 names 1. A foreground clears it.
        if (a.type == Type::App) sentAway = a.flag ? std::optional<size_t>(sentAway.value_or(i)) : std::nullopt;
        bool needsScreen = a.type == Type::Drag || a.type == Type::Tap || a.type == Type::Solve ||
                           a.type == Type::Screenshot || a.type == Type::Key;
        if (needsScreen && sentAway) {
            return "actions[" + std::to_string(i) + "] (" + std::string(a.name()) +
                   "): needs the app on screen, but actions[" + std::to_string(*sentAway) +
                   "] sent it to the background";
        }
    }
    return {};
}
}  // namespace

std::string_view ScriptAction::Name(Type type) {
    for (const ActionKind& kind : Kinds()) {
        if (kind.type == type) return kind.key;
    }
    return "?";
}

std::optional<Script> Script::Parse(std::string_view text, std::string& error) {
    std::optional<json> parsed = Engine::BoundedJson::Parse<json>(text, error);
    if (!parsed) return std::nullopt;
    json& root = *parsed;
    if (!root.is_object() || !root.contains("actions")) {
        error = "must be a JSON object {\"actions\": [...]}";
        return std::nullopt;
    }
    for (const auto& [key, value] : root.items()) {
        if (key != "actions") {
            error = "has an unknown top-level field " + Quoted(key) + " (only \"actions\")";
            return std::nullopt;
        }
    }
    const json& list = root["actions"];
    if (!list.is_array()) {
        error = "\"actions\" must be a list";
        return std::nullopt;
    }
    Script script;
    // Stops at the first bad action and drops the script built so far. An empty list is fine and
    // gives a script with no actions.
    for (size_t i = 0; i < list.size(); ++i) {
        ScriptAction action;
        std::string_view key;
        if (std::string problem = ParseAction(list[i], action, key); !problem.empty()) {
            // The key is still empty when the problem came before it was known. With it, a message
            // starts like actions[3] (drag): points[2] must be [x, y].
            error = "actions[" + std::to_string(i) + "]" + (key.empty() ? "" : " (" + std::string(key) + ")") + ": " +
                    problem;
            return std::nullopt;
        }
        script.actions_.push_back(std::move(action));
    }
    // Needs the finished list, since whether the app is on screen depends on the actions before.
    if (std::string problem = CheckForeground(script.actions_); !problem.empty()) {
        error = problem;
        return std::nullopt;
    }
    return script;
}

std::optional<Script> Script::Load(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    // With the error code this does not throw; a missing path gives false and goes on to the read
    // below.
    if (std::filesystem::is_directory(path, ec)) {
        error = "script " + path.string() + " is not a file";
        return std::nullopt;
    }
    std::string problem;
    const std::optional<std::string> text = Engine::SmallFile::Read(path, problem);
    if (!text) {
        error = "script " + path.string() + " " + problem;
        return std::nullopt;
    }
    std::optional<Script> script = Parse(*text, error);
    // Parse knows no path, so its message gets one here.
    if (!script) error = "script " + path.string() + " " + error;
    return script;
}

}  // namespace App
