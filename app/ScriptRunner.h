#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/PointerPath.h"
#include "app/Script.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace App {

struct ScriptRunOptions {
    double maxSeconds = 600.0;    // script time before the run stops with ExitCode::kOverTime
    std::string finalScreenshot;  // PNG of one last frame after the script, when set
};

// Plays a script on a world, one frame of 1/60 s at a time, and returns the
// program's exit code. Script time counts frames, whatever the game's time
// scale, so a paused game cannot stall a wait or a timeout. While the app is
// in the background the world does not tick (as on a phone) but script time
// and the device clock go on.
//
// The runner writes to the trace: "script" as each action starts (its index
// and action, and a tap's target), "input" on the frames the finger presses, reaches a listed
// point and lifts (the phase the engine's Input reports, screen and world
// points), and "reachability", "app", "clock" and "ad" for those actions.
// "key": "Escape" presses the back key for one frame. When the game itself
// asks to quit (its quit question), the run ends as at a "quit" action, with
// an "app" entry of state "quit".
//
// "until" looks for an entry whose kind, "name" or "event" is the name given,
// among the entries after the one that ended the previous "until" (from the
// start of the run for the first): so it also sees what the actions since
// then caused, however quickly, and two in a row wait for two entries.
class ScriptRunner final {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    ScriptRunner(Engine::World& world, Script script, ScriptRunOptions options);

    // Same run, same world state: the device clock pinned to a fixed start
    // (UTC, no zone offset) and the network reachable until a script says
    // otherwise. Call before the scene is built.
    static void PrepareRun();
    static std::chrono::system_clock::time_point ClockStart();

    int Run();

private:
    enum class Progress { NeedsFrame, Done, Quit, Failed };

    Progress Advance();
    Progress Begin(const ScriptAction& action);
    Progress Continue(const ScriptAction& action);
    Progress ContinuePointer();
    Progress ContinueUntil(const ScriptAction& action);
    Progress ContinueScreenshot(const ScriptAction& action);
    Progress BeginTap(const ScriptAction& action);
    Progress BeginSolve();
    void NextAction();
    void TickFrame();
    void RecordTouch();
    bool Feed(const PointerPath::Step& step, bool screenSpace);
    Progress Fail(int code, const std::string& message);
    std::string Where() const;
    void SaveFinalScreenshot();

    Engine::World& world_;
    Script script_;
    ScriptRunOptions options_;
    int64_t maxFrames_;
    int64_t frame_ = 0;  // frames of script time so far

    size_t current_ = 0;        // the action being played
    bool started_ = false;      // its wait is over and it has begun
    int64_t waitLeft_ = 0;      // frames
    int64_t actionFrame_ = 0;   // frames since it began

    // Trace index just past the entry that ended the last "until"; the
    // current one has looked at everything before untilScanned_.
    size_t afterMatch_ = 0;
    size_t untilScanned_ = 0;

    // The current action's finger gestures, played one after another.
    std::vector<PointerPath> paths_;
    size_t pathIndex_ = 0;
    int64_t pathFrame_ = 0;
    int64_t gapLeft_ = 0;
    bool traceTouch_ = false;  // record the touch after this frame

    int exitCode_ = 0;
    std::string failure_;
};

}  // namespace App
