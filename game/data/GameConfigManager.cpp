/*
 * Turns one JSON text into the game settings and the level catalogue, and serves level templates
 * from them. Awake publishes the component, loads the text and hooks the catalogue into Utils.
 * LoadConfigText fills local copies through the two readers and hands both to SetConfig together.
 * Problems are logged and gathered into the returned flag, so one bad member does not stop the
 * others from loading.
 */
#include "game/data/GameConfigManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Resources.h"
#include "game/core/ColorData.h"
#include "game/core/Utils.h"

namespace Halvex::Plink {

namespace {

using Json = nlohmann::ordered_json;

void Complain(const std::string& what) { Engine::Log::Error("game configuration: " + what); }

// Looks the manager up on each call instead of holding on to one, so a newer Instance serves its
// own catalogue; without a manager the answer is null.
LevelTemplate FromCurrentCatalogue(int levelId) {
    const GameConfigManager* manager = GameConfigManager::Instance.Get();
    return manager ? manager->LevelConfig().GetLevelGO(levelId) : nullptr;
}

// Each reader leaves `out` alone unless the member is there and well formed.
bool ReadGame(const Json& j, GameConfig& out) {
    if (!j.is_object()) return Complain("\"GameConfig\" is not an object"), false;
    bool ok = true;
    if (auto it = j.find("runningMode"); it != j.end()) {
        if (it->is_number_integer() && (*it == 0 || *it == 1)) {
            out.runningMode = static_cast<RunningMode>(it->get<int>());
        } else {
            ok = false, Complain("\"runningMode\" must be 0 (Production) or 1 (StageBuilding)");
        }
    }
    if (auto it = j.find("levelCount"); it != j.end()) {
        // The range is tested on the JSON number before the conversion, so 3000000000 is refused
        // instead of being forced into an int.
        if (it->is_number_integer() && *it >= 0 && *it <= 100000) {
            out.levelCount = it->get<int>();
        } else {
            ok = false, Complain("\"levelCount\" must be a whole number from 0");
        }
    }
    if (auto it = j.find("MinDistanceForMoving"); it != j.end()) {
        if (it->is_number() && it->get<double>() > 0.0) {
            out.MinDistanceForMoving = it->get<float>();
        } else {
            ok = false, Complain("\"MinDistanceForMoving\" must be a positive number");
        }
    }
    return ok;
}

// False when there is no list at all; `clean` says whether every entry was a path.
bool ReadLevels(const Json& j, std::vector<std::string>& out, bool& clean) {
    const auto it = j.is_object() ? j.find("levelObjects") : j.end();
    if (it == j.end() || !it->is_array()) return Complain("\"LevelConfig\" needs a \"levelObjects\" array"), false;
    clean = true;
    out.clear();
    for (const Json& entry : *it) {
        if (entry.is_string()) {
            out.push_back(entry.get<std::string>());
        } else {
            // Kept as an empty entry so the indices after it stay right.
            out.emplace_back();
            // For ["a", null, 7] the list gets three entries: null is a silent empty slot, while 7
            // is reported as level entry 2 and clears `clean`.
            if (!entry.is_null()) clean = false, Complain("level entry " + std::to_string(out.size() - 1) + " is not a path");
        }
    }
    return true;
}

}  // namespace

void GameConfigManager::SetConfig(Plink::GameConfig game, Plink::LevelConfig levels) {
    gameConfig = game;
    levelConfig = std::move(levels);
}

bool GameConfigManager::LoadConfigText(std::string_view text) {
    // Starts from the defaults, not from the current configuration, so a second load inherits
    // nothing from the first.
    Plink::GameConfig game;
    std::optional<Json> root = Engine::JsonRecord::Parse(text);
    if (!root || !root->is_object()) {
        Complain("not a JSON object; using the defaults");
        SetConfig(game, Plink::LevelConfig::Numbered(game.levelCount));
        return false;
    }
    bool ok = true;
    // Read before the catalogue, whatever the order in the text, because a numbered catalogue
    // needs the final levelCount.
    if (auto it = root->find("GameConfig"); it != root->end()) ok = ReadGame(*it, game) && ok;
    std::vector<std::string> entries;
    bool listed = false;
    if (auto it = root->find("LevelConfig"); it != root->end()) {
        bool clean = false;
        listed = ReadLevels(*it, entries, clean);
        // A bad entry makes the result false but leaves `listed` true, so the catalogue from the
        // text is still used.
        ok = listed && clean && ok;
    }
    SetConfig(game, listed ? Plink::LevelConfig(std::move(entries)) : Plink::LevelConfig::Numbered(game.levelCount));
    return ok;
}

void GameConfigManager::Awake() {
    Instance = this;
    Engine::GameObject::DontDestroyOnLoad(&gameObject());
    Core::ColorData::InitColors();
    if (!configPath.empty()) {
        if (std::optional<std::string> text = Engine::Resources::LoadText(configPath)) {
            LoadConfigText(*text);
        } else {
            Complain("cannot read \"" + configPath + "\"; using the defaults");
        }
    }
    Utils::SetLevelTemplateSource(&FromCurrentCatalogue);
}

}  // namespace Halvex::Plink
