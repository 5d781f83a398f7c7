#pragma once

#include <string>
#include <vector>

namespace Engine {
class World;
}

namespace Halvex::Plink {

struct HintLevel;
class ItemCat;
class LevelSession;

// What playing one level by its hint gave.
struct LevelCheckResult {
    int levelIndex = 0;     // zero-based
    std::string levelName;  // template name, "level_1"
    bool loaded = false;
    bool hasHint = false;
    bool won = false;       // Pass, handed over 1 s later, level hidden 2.5 s later
    bool lost = false;      // Fail
    double seconds = 0.0;   // game time from the first touch to the end of the attempt
    std::string error;      // why it was not won (empty when won)
};

// Plays levels headless by drawing their hint trails with the pointer, as a
// player would: down on the cat, through the trail's points in screen
// pixels (via the main camera), up over the kitten.
class LevelChecker final {
public:
    LevelChecker() = delete;

    // Plays the level in a world of its own (seeded by `seed`), with a
    // LevelSession, the hint data of content "Json/hintdata" and the levels
    // of Engine::Resources' root. While it runs, the game's single instances
    // are the checker's; run it when no game is running. The save store is
    // read only when a level is lost (the vibration switch).
    static LevelCheckResult CheckLevel(int levelIndex, unsigned long long seed = 1);
    // Levels from index 0 up: `count` of them, or with count < 0 until the
    // first index without a template.
    static std::vector<LevelCheckResult> CheckLevels(int count = -1);
    // "level_3: won in 4.6 s" / "level_4: FAILED: lost (a cat hit a hazard)".
    static std::string Describe(const LevelCheckResult& result);

    // The drawn cat (both ways she may face) lies wholly inside the 9:16 view.
    static bool CatInsideView(const ItemCat& cat);

    // Draws every trail of `hint` in the current world, ticking it frame by
    // frame (about `worldUnitsPerFrame` of trail per frame). The level must
    // be idle and playing.
    static void DrawHint(Engine::World& world, const LevelSession& session, const HintLevel& hint,
                         float worldUnitsPerFrame = 0.25f);
};

}  // namespace Halvex::Plink
