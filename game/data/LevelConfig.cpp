/*
 * Turns a level index into a parsed template on demand: the index picks a resource path, the text
 * at that path is loaded and parsed, and the result is kept so that later calls share one object.
 */
#include "game/data/LevelConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Resources.h"

namespace Halvex::Plink {

LevelConfig::LevelConfig(std::vector<std::string> levelObjects) : levelObjects(std::move(levelObjects)) {}

LevelConfig LevelConfig::Numbered(int count) {
    std::vector<std::string> entries;
    for (int i = 0; i < count; ++i) entries.push_back(TemplatePath(i));
    return LevelConfig(std::move(entries));
}

// Files are numbered like the levels the player sees: index 0 is level_1.
std::string LevelConfig::TemplatePath(int levelId) { return "levels/level_" + std::to_string(levelId + 1); }

LevelTemplate LevelConfig::GetLevelGO(int levelId) const {
    if (levelId < 0 || levelId >= Length()) return nullptr;
    const std::string& path = levelObjects[static_cast<size_t>(levelId)];
    if (path.empty()) return nullptr;
    // The constructor leaves the cache empty, so it gets one null slot per entry on the first
    // read; without this the slot below would be out of range.
    if (loaded.size() != levelObjects.size()) loaded.resize(levelObjects.size());
    LevelTemplate& slot = loaded[static_cast<size_t>(levelId)];
    if (slot) return slot;

    const std::optional<std::string> text = Engine::Resources::LoadText(path);
    // A failed load or parse leaves the slot null, so the next call for this index reads the file
    // and logs again.
    if (!text) {
        Engine::Log::Error("level catalogue: no template \"" + path + "\" for level index " + std::to_string(levelId));
        return nullptr;
    }
    std::optional<nlohmann::ordered_json> description = Engine::JsonRecord::Parse(*text);
    if (!description || !description->is_object()) {
        Engine::Log::Error("level catalogue: template \"" + path + "\" is not a JSON object");
        return nullptr;
    }
    slot = std::make_shared<const nlohmann::ordered_json>(std::move(*description));
    return slot;
}

}  // namespace Halvex::Plink
