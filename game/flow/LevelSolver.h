#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/level/HintLevel.h"

namespace Engine {
class World;
}

namespace Halvex::Plink {


// How one cat fared in an attempt.
enum class CatOutcome {
    Fine,      // home, still running, or stopped only because another cat lost the level
    Rejected,  // its line was not accepted (a wall cut it, or it missed the kitten)
    Hazard,    // it ran into a hazard or a hidden creature
    Fight,     // it touched another cat
    Outside,   // it left the 9:16 view
};

// One play of a level by a set of lines, as a player would draw them.
struct LevelAttempt {
    bool won = false;  // every cat came home
    std::vector<CatOutcome> cats;  // by the level's cat list
    double seconds = 0.0;  // game time played, drawing included
};

// A level's cats and the kittens their lines must reach, in world units.
struct LevelLayout {
    std::string levelName;
    std::vector<Engine::Vec2> cats;
    std::vector<Engine::Vec2> kittens;  // the kitten of each cat's colour
};

// What a search for a level's lines found.
struct LevelSolveResult {
    int levelIndex = 0;
    std::string levelName;
    bool solved = false;
    int candidates = 0;            // attempts played, the winning one included
    bool straightLinesWin = false; // the obvious answer already wins
    HintLevel lines;               // the winning lines, as a hint
    std::string error;
};

// Finds lines that win a level without reading its hint: each cat gets a
// list of candidate lines through at most two control points (straight
// first, then shortest first), and the lines are played headless through
// the same rig as the level checker. A cat whose line is cut by a wall or
// runs into a hazard moves on to its next candidate; of two cats that meet,
// one of them does, in turn. The number of attempts is a rough measure of
// how hard the level is. A win counts only when it also holds for lines
// drawn a little differently, so a stored hint does not hang on one exact
// finger path.
class LevelSolver final {
public:
    LevelSolver() = delete;

    static constexpr int kDefaultBudget = 3000;

    static LevelSolveResult Solve(int levelIndex, int budget = kDefaultBudget);
    // The level's cats and kittens; false with the reason in `error`.
    static bool ReadLayout(int levelIndex, LevelLayout& layout, std::string& error);
    // Plays the level by `lines` in a world of its own seeded by `seed`, the
    // finger moving about `worldUnitsPerFrame` of line per frame; with 0, as
    // the game's scripted solve draws a hint.
    static LevelAttempt Attempt(int levelIndex, const HintLevel& lines, unsigned long long seed = 1,
                                float worldUnitsPerFrame = 0.25f);
    // The lines also win when drawn slower and faster and with other random
    // choices, as a player's finger or the game's own solve draws them.
    static LevelAttempt AttemptOtherwise(int levelIndex, const HintLevel& lines);
    // A straight line from each cat to her kitten.
    static HintLevel StraightLines(const LevelLayout& layout);
    // Candidate trails of one cat, straight first; points rounded as the hint file stores them.
    static std::vector<std::vector<Engine::Vec2>> Candidates(Engine::Vec2 cat, Engine::Vec2 kitten);
    // "level_12: solved after 37 candidates" and the lines, one per cat.
    static std::string Describe(const LevelSolveResult& result);

private:
    static LevelAttempt Play(Engine::World& world, int levelIndex, const HintLevel& lines, float worldUnitsPerFrame);
};

}  // namespace Halvex::Plink
