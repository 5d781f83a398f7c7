#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace App {

// What the program was asked to do. A new option is a field here and a row
// in the table of CommandLine.cpp (with, if it combines with others only in
// some ways, a line in CheckCombination).
struct LaunchOptions {
    bool headless = false;
    int frames = 1;          // headless without a script: frames of 1/60 s to run
    std::string screenshot;  // PNG written after the last frame, when set
    std::string script;      // headless: the script to play
    std::string dataDir;     // the save store's folder, when set
    std::string trace;       // JSON lines of the run's happenings, when set
    std::string services;    // the outside services' settings file, when not the shipped one
    bool offline = false;    // the outside services are not reached this run
    uint64_t seed = 1;       // the world's random source
    double maxSeconds = 600.0;  // script: game seconds before the run is stopped
    bool log = false;        // engine diagnostics on stderr
    int level = 0;           // plays this level number (1 = the first) directly; 0: none
    bool checkLevels = false;  // plays every level by its hint and reports
    int solveLevel = 0;        // searches lines that win this level number without its hint; 0: none
    bool writeHint = false;    // with solveLevel: stores the lines found as the level's hint
    std::string levelSheet;    // the PNG to draw every level into, when set
    bool editor = false;       // with --level: the level with the hint authoring panel
    bool placeholder = false;  // the engine's placeholder scene instead of the game
    bool testApp = false;      // rewards granted without ads, ads off
    std::string writeIcons;    // the folder to draw the game's icons into, when set
    std::string exportSounds;  // the folder to write the game's sounds into as WAV files, when set
    bool soundDevice = false;  // headless: sound through the sound device instead of the silent clock
    double notifyIn = 0.0;     // seconds to the one reminder in place of the day offsets; 0: none
    std::string adsFile;       // the simulated ad networks' settings in place of content/ads.json
    bool version = false;
    bool help = false;
};

class CommandLine final {
public:
    // Options from `args` (program name excluded); nullopt with `error` set on a bad argument.
    static std::optional<LaunchOptions> Parse(std::span<const std::string_view> args, std::string& error);
    static std::optional<LaunchOptions> Parse(int argc, char** argv, std::string& error);
    static std::string Usage();
};

}  // namespace App
