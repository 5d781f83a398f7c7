#pragma once

#include <string>

namespace App {

// Connects the game to the program: the component types templates may name,
// the content folder, and the scene a run starts in.
class GameLaunch final {
public:
    GameLaunch() = delete;

    // Registers every component type and points resources at the content
    // folder (see ContentPlaces). False, with the places looked at in
    // `error`, when there is none.
    static bool Prepare(std::string& error);
    // The run starts as the game does: the loading scene, then the game scene.
    static void UseGame();
    // The run starts in level `levelNumber` (1 = the first), and a script's
    // "solve" draws that level's hint. With `editor`, the run is the hint
    // authoring tool (Utils::IsEditor) and the level shows its panel.
    static void UseLevel(int levelNumber, bool editor = false);
    // Plays every level headless by its hint; prints a line per level and
    // "N passed, N failed". The exit code: 0 when all passed.
    static int CheckLevels();
    // Searches lines that win level `levelNumber` without its hint and
    // prints them with the number of candidates tried; with `writeHint` they
    // become the level's hint in the content's hint file. 0 when solved.
    static int SolveLevel(int levelNumber, bool writeHint);
    // Draws the level sheet (LevelSheetWriter) into `file`. 0 when written.
    static int WriteLevelSheet(const std::string& file);
};

}  // namespace App
