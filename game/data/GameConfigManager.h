#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/GameConfig.h"
#include "game/data/LevelConfig.h"

namespace Halvex::Plink {

// Holds the game configuration and the level catalogue for the whole run.
// When created it becomes Instance (the latest one wins), survives scene
// changes, builds the colour tables, reads `configPath` and becomes the
// source of Utils::LoadLevelTemplate.
class GameConfigManager final : public Engine::Component {
public:
    inline static Engine::Weak<GameConfigManager> Instance;

    std::string configPath = "config";  // resource path: content/config.json

    const Plink::GameConfig& GameConfig() const { return gameConfig; }
    const Plink::LevelConfig& LevelConfig() const { return levelConfig; }

    // Replaces both, for tests and authoring tools.
    void SetConfig(Plink::GameConfig game, Plink::LevelConfig levels);
    // Reads {"GameConfig": {...}, "LevelConfig": {"levelObjects": [...]}}.
    // Members that are missing keep their defaults (a missing catalogue is
    // numbered up to levelCount); members of the wrong shape keep them too,
    // said on stderr. False when anything was wrong.
    bool LoadConfigText(std::string_view text);

    void Awake() override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<GameConfigManager>(); }

private:
    Plink::GameConfig gameConfig;
    Plink::LevelConfig levelConfig = Plink::LevelConfig::Numbered(Plink::GameConfig{}.levelCount);
};

}  // namespace Halvex::Plink
