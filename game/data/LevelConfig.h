#pragma once

#include <string>
#include <vector>

#include "game/core/LevelTemplate.h"

namespace Halvex::Plink {

// The catalogue of level templates, index = level index. Each entry is the
// resource path of a template ("levels/level_1"); an entry may be empty.
// Read from content/config.json ("LevelConfig").
class LevelConfig final {
public:
    LevelConfig() = default;
    explicit LevelConfig(std::vector<std::string> levelObjects);

    // "levels/level_1" ... "levels/level_<count>".
    static LevelConfig Numbered(int count);
    static std::string TemplatePath(int levelId);

    // The template of that index, or null when the index is outside the
    // catalogue, its entry is empty, or the file is missing, malformed or not
    // an object (said on stderr). Parsed once, then shared.
    LevelTemplate GetLevelGO(int levelId) const;

    int Length() const { return static_cast<int>(levelObjects.size()); }
    const std::vector<std::string>& Entries() const { return levelObjects; }

private:
    std::vector<std::string> levelObjects;
    mutable std::vector<LevelTemplate> loaded;  // by index; null until read
};

}  // namespace Halvex::Plink
