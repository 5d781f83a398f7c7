#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Halvex::Plink {

class GamePlayController;
class HintController;
class LevelCommonController;
class LevelController;
class Menu;
class PoolLine;
class SoundController;

// A level played on its own in a world (`--level N`, the level checker,
// tests), built in the current world's creation scene: the game's rig
// (GamePlayRig: camera, controllers, line pool, spline, fail effect) with the
// hint data loaded, and a bare game screen whose overlay, lock and fade
// panel the level reaches through its links. Level templates are read
// through Engine::Resources ("levels/level_<index + 1>"), so its root must
// be set first. The objects belong to their scene; the session only refers
// to them.
//
//   Engine::Resources::SetRoot(contentDir);
//   Halvex::Plink::LevelSession session;
//   std::string error;
//   if (!session.StartLevel(0, &error)) std::cerr << error << "\n";  // level 1
//   world.TickSeconds(...);
class LevelSession final {
public:
    LevelSession();

    // Removes the level being played (if any), then loads the level with
    // zero-based index `levelIndex`, binds the flow's links to it, sets its
    // id and calls GameOn on it and on the hint controller. False, with the reason in `error`, when the
    // template is missing or malformed or has no LevelController.
    bool StartLevel(int levelIndex, std::string* error = nullptr);
    // The same with a template given as JSON text (tests, level authoring).
    bool StartLevelFromText(std::string_view templateText, int levelIndex, std::string* error = nullptr);
    // Destroys the level (at the end of the frame) and frees its lines and the fail effect.
    void RemoveLevel();

    // "levels/level_3" and "level_3" for index 2.
    static std::string LevelResourcePath(int levelIndex);
    static std::string LevelTemplateName(int levelIndex);

    LevelController* level() const { return level_.Get(); }
    int levelIndex() const { return levelIndex_; }
    Engine::Camera* camera() const { return camera_.Get(); }
    GamePlayController* flow() const { return flow_.Get(); }
    PoolLine* poolLine() const { return poolLine_.Get(); }
    LevelCommonController* levelCommon() const { return levelCommon_.Get(); }
    HintController* hints() const { return hints_.Get(); }
    Menu* menu() const { return menu_.Get(); }
    SoundController* sound() const { return sound_.Get(); }

private:
    Engine::Weak<Engine::Camera> camera_;
    Engine::Weak<GamePlayController> flow_;
    Engine::Weak<PoolLine> poolLine_;
    Engine::Weak<LevelCommonController> levelCommon_;
    Engine::Weak<HintController> hints_;
    Engine::Weak<Menu> menu_;
    Engine::Weak<SoundController> sound_;
    Engine::Weak<Engine::GameObject> levelParent_;
    Engine::Weak<LevelController> level_;
    int levelIndex_ = -1;
};

}  // namespace Halvex::Plink
