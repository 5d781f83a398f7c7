#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptAction.h"

namespace App {

// A script of the headless runner: {"actions": [...]}, each action an object
// with one action key and an optional "wait". Everything is checked before
// anything runs; an error names the action's index ("actions[3]") and what
// is wrong with it.
class Script final {
public:
    static std::optional<Script> Parse(std::string_view text, std::string& error);
    static std::optional<Script> Load(const std::filesystem::path& path, std::string& error);

    const std::vector<ScriptAction>& actions() const { return actions_; }

private:
    std::vector<ScriptAction> actions_;
};

}  // namespace App
