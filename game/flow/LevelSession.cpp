/*
 * Builds the game's rig in the current world and runs one level at a time in it. The constructor
 * comes first and needs a world, since levels hang under the rig's parent and use its controllers.
 * A start by index only turns the index into template text; the text path then clears the old
 * level, builds the new one, links it and switches the game on. The references are weak, so
 * starting and removing a level test them before use.
 */
#include "game/flow/LevelSession.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/storage/Resources.h"
#include "game/audio/SoundController.h"
#include "game/data/GameData.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/GamePlayRig.h"
#include "game/flow/Menu.h"
#include "game/level/HintController.h"
#include "game/level/LevelCommonController.h"
#include "game/level/LevelController.h"
#include "game/level/PoolLine.h"

namespace Halvex::Plink {

using Engine::GameObject;

LevelSession::LevelSession() {
    const GamePlayRig rig = GamePlayRig::Build();
    camera_ = rig.camera;
    flow_ = rig.flow;
    poolLine_ = rig.poolLine;
    // A world keeps its first shared effect; a second one removes itself.
    levelCommon_ = LevelCommonController::instance ? LevelCommonController::instance.Get() : rig.levelCommon;
    hints_ = rig.hints;
    sound_ = rig.sound;
    levelParent_ = rig.levelParent;
    menu_ = GameObject::Create("Menu")->AddComponent<Menu>();
    rig.hints->Load();
}

std::string LevelSession::LevelResourcePath(int levelIndex) {
    return "levels/" + LevelTemplateName(levelIndex);
}

std::string LevelSession::LevelTemplateName(int levelIndex) { return "level_" + std::to_string(levelIndex + 1); }

void LevelSession::RemoveLevel() {
    if (level_) GameObject::Destroy(&level_->gameObject());
    // Destruction waits for the end of the frame, so the reference is dropped here to make level()
    // null at once.
    level_.Reset();
    if (poolLine_) poolLine_->SetInactiveAll();
    if (levelCommon_) levelCommon_->InactiveCommonObjects();
    GameData::DoPauseOrFinish();
}

bool LevelSession::StartLevel(int levelIndex, std::string* error) {
    const std::string path = LevelResourcePath(levelIndex);
    const std::optional<std::string> text = Engine::Resources::LoadText(path);
    if (!text) {
        // Without a template the text path is not reached, so the old level is removed here too: a
        // failed start leaves no level either way.
        RemoveLevel();
        if (error) *error = "no level template \"" + path + "\" under " + Engine::Resources::Root().string();
        return false;
    }
    std::string message;
    if (!StartLevelFromText(*text, levelIndex, &message)) {
        if (error) *error = path + ": " + message;
        return false;
    }
    return true;
}

bool LevelSession::StartLevelFromText(std::string_view templateText, int levelIndex, std::string* error) {
    RemoveLevel();
    std::string message;
    Engine::Transform* parent = levelParent_ ? &levelParent_->transform() : nullptr;
    GameObject* root = Engine::Template::InstantiateText(templateText, parent, &message);
    if (!root) {
        if (error) *error = message;
        return false;
    }
    LevelController* level = root->GetComponent<LevelController>();
    if (!level) {
        GameObject::Destroy(root);
        if (error) *error = "the root has no LevelController";
        return false;
    }
    // Links, playing state and id are set before GameOn, so the level starts with them in place.
    if (flow_) level->SetLinks(flow_->LevelLinksFor());
    level_ = level;
    levelIndex_ = levelIndex;
    GameData::DoPlaying();
    level->SetLevelId(levelIndex);
    level->GameOn();
    if (hints_) {
        hints_->levelName = root->name();
        hints_->GameOn();
    }
    return true;
}

}  // namespace Halvex::Plink
