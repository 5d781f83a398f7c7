#pragma once

#include <string>
#include <vector>

namespace Halvex::Plink {

class LevelController;

// One level as the level sheet shows it under its picture.
struct LevelSheetEntry {
    int levelIndex = 0;
    std::vector<std::string> mechanics;  // "2 cats", "walls x2", ...
    bool solved = false;
    int candidates = 0;  // the solver's attempts before a win: the difficulty measure
    bool straightLinesWin = false;
};

// What a designer reads off a level at a glance: the pieces it is made of
// and how hard the solver found it.
class LevelSheet final {
public:
    LevelSheet() = delete;

    // The kinds of piece in the level, each with its count when more than one.
    static std::vector<std::string> Mechanics(const LevelController& level);
    // The mechanics of a level read from its template; empty when it does not load.
    static std::vector<std::string> MechanicsOf(int levelIndex);
    // "12  -  40 tries" over "1 cat, hidden creatures x3" (broken into lines that fit a picture).
    static std::string Title(const LevelSheetEntry& entry);
    static std::string Details(const LevelSheetEntry& entry);
};

}  // namespace Halvex::Plink
