#include "game/level/HintController.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/platform/Trace.h"
#include "engine/storage/Resources.h"
#include "game/data/GameData.h"

namespace Halvex::Plink {

void HintController::Awake() { instance = this; }

void HintController::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void HintController::Note(const char* what) { Engine::Trace::Record(Engine::Trace::kState, {{"hint", what}}); }

void HintController::Load() {
    hintData = HintData{};
    const std::optional<std::string> text = Engine::Resources::LoadText(path);
    if (!text || text->empty()) return;
    std::string error;
    if (std::optional<HintData> parsed = HintData::Parse(*text, &error)) hintData = std::move(*parsed);
    if (!error.empty()) std::cerr << "hint data \"" << path << "\": " << error << "\n";
}

void HintController::GameOn() {
    isInitialized = isShowing = hintAvailable = showHandAnim = suggestHint = false;
    currentHintLevel.reset();
    if (const HintLevel* level = hintData.Find(levelName)) {
        currentHintLevel = *level;
        hintAvailable = true;
    }
    isInitialized = true;
    suggestHint = !GameData::IsTutorialLevel;
}

void HintController::Show() {
    ForceStopSuggest();
    if (isShowing) Hide();
    if (!hintAvailable) return;
    isShowing = true;
    Note("Show");
}

void HintController::Hide() {
    const bool wasShowing = isShowing;
    isShowing = false;
    isHintTutorial = false;
    if (showHandAnim) HideHandAnim();
    if (wasShowing) Note("Hide");
}

void HintController::HideHandAnim() {
    showHandAnim = false;
    Note("HideHandAnim");
}

void HintController::ForceStopSuggest() { suggestHint = false; }

Engine::Routine HintController::WaitToShowHintOnStartLevel() {
    co_await Engine::WaitUntil{[this] { return isInitialized; }};
    showHandAnim = true;
    isHintTutorial = true;
    Show();
}

}  // namespace Halvex::Plink
