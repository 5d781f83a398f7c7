/*
 * Turns a level into the short text shown under its picture. The pieces are counted by searching
 * the built object tree for their components, inactive objects included, and each kind found
 * becomes one phrase. Reading by index builds the level in a throwaway world first. Title and
 * Details only format an entry that is already filled in, so they need no world.
 */
#include "game/flow/LevelSheet.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/flow/LevelSession.h"
#include "game/level/ActionController.h"
#include "game/level/BarrierController.h"
#include "game/level/ChaseController.h"
#include "game/level/CoinController.h"
#include "game/level/FailTrigger.h"
#include "game/level/FixedMotionController.h"
#include "game/level/ItemAppear.h"
#include "game/level/LevelController.h"
#include "game/level/TimedGateController.h"

namespace Halvex::Plink {

namespace {

// Characters on one line of Details, separators between phrases included.
constexpr size_t kDetailsLineLength = 34;

// One piece gives the bare word and more give a count: 1 is "wall", 3 is "walls x3". Zero is kept
// out by the caller.
std::string Counted(size_t count, const std::string& one, const std::string& many) {
    if (count == 1) return one;
    return many + " x" + std::to_string(count);
}

// A hazard of its own (a pond, a log), not the bite of a chaser, the body
// of a walking creature or the bar of a fence or gate.
bool StandsAlone(const Engine::GameObject& object) {
    // The walk starts at the object itself and goes up to the top, so a trigger counts as part of
    // a creature or gate however deep it sits below it.
    for (const Engine::Transform* t = &object.transform(); t; t = t->parent()) {
        const Engine::GameObject& up = t->gameObject();
        if (up.GetComponent<ChaseController>() || up.GetComponent<FixedMotionController>() ||
            up.GetComponent<BarrierController>() || up.GetComponent<TimedGateController>()) {
            return false;
        }
    }
    return true;
}

size_t Walls(const Engine::GameObject& root) {
    size_t walls = 0;
    // Direct children only; a search through the whole tree would count the screen's bounds as
    // walls too.
    for (size_t i = 0; i < root.transform().childCount(); ++i) {
        if (root.transform().GetChild(i).gameObject().CompareTag("Wall")) ++walls;  // the screen's bounds sit deeper
    }
    return walls;
}

}  // namespace

std::vector<std::string> LevelSheet::Mechanics(const LevelController& level) {
    const Engine::GameObject& root = level.gameObject();
    std::vector<std::string> out;
    const size_t cats = level.itemCats.size();
    out.push_back(std::to_string(cats) + (cats == 1 ? " cat" : " cats"));
    auto add = [&](size_t count, const std::string& one, const std::string& many) {
        if (count > 0) out.push_back(Counted(count, one, many));
    };
    add(Walls(root), "wall", "walls");
    add(root.GetComponentsInChildren<ItemAppear>(true).size(), "hidden creature", "hidden creatures");
    add(root.GetComponentsInChildren<BarrierController>(true).size(), "fence", "fences");
    add(root.GetComponentsInChildren<TimedGateController>(true).size(), "timed gate", "timed gates");
    add(root.GetComponentsInChildren<CoinController>(true).size(), "coin", "coins");
    add(root.GetComponentsInChildren<ChaseController>(true).size(), "chaser", "chasers");
    add(root.GetComponentsInChildren<FixedMotionController>(true).size(), "walker", "walkers");
    size_t hazards = 0;
    // The bool adds 0 or 1, so only triggers that stand alone are counted.
    for (const FailTrigger* t : root.GetComponentsInChildren<FailTrigger>(true)) hazards += StandsAlone(t->gameObject());
    add(hazards, "hazard", "hazards");
    // Only whether there is a move matters here: the phrase carries no number, so it bypasses add.
    size_t moves = 0;
    for (const ActionController* a : root.GetComponentsInChildren<ActionController>(true)) {
        moves += a->actionType == ActionType::Move || a->actionType == ActionType::MoveCombo;
    }
    if (moves > 0) out.push_back("scripted scene");
    return out;
}

std::vector<std::string> LevelSheet::MechanicsOf(int levelIndex) {
    // The world must exist before the session, which builds its rig in the current world. Both end
    // with this call, so the result holds strings and no references to the level.
    Engine::World world(1);
    LevelSession session;
    if (!session.StartLevel(levelIndex)) return {};
    return Mechanics(*session.level());
}

std::string LevelSheet::Title(const LevelSheetEntry& entry) {
    std::string title = std::to_string(entry.levelIndex + 1) + "  -  ";
    if (!entry.solved) return title + "not solved";
    title += std::to_string(entry.candidates) + (entry.candidates == 1 ? " try" : " tries");
    return entry.straightLinesWin ? title + " (straight)" : title;
}

std::string LevelSheet::Details(const LevelSheetEntry& entry) {
    std::string text;
    size_t lineStart = 0;
    for (const std::string& m : entry.mechanics) {
        if (text.empty()) {
            text = m;
            continue;
        }
        // A picture is narrow: a long list goes on to a second line.
        const bool wrap = text.size() - lineStart + 2 + m.size() > kDetailsLineLength;
        // The 2 in the test above is the separator. "1 cat, hidden creatures x3" has 26
        // characters: "fence" makes 33 and stays, "timed gate" would make 38 and wraps. lineStart
        // is taken after the line break, so the next test measures the new line alone. A phrase is
        // never split, even if it is longer than a line.
        text += wrap ? ",\n" : ", ";
        if (wrap) lineStart = text.size();
        text += m;
    }
    return text;
}

}  // namespace Halvex::Plink
