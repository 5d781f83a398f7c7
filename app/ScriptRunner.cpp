/*
 * Plays a checked script against a world, one frame at a time. Run alternates Advance, which moves
 * through the actions until one needs a frame, with TickFrame, which moves the clock and ticks the
 * world. Begin does the instant actions whole and sets up the longer ones, which Continue plays
 * frame by frame: gestures from paths_, until from the trace, a screenshot over one drawn frame.
 * current_, started_ and actionFrame_ hold the place in the script, and NextAction resets what
 * belongs to one action. PrepareRun puts the clock and the network into a known state for a run.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/ExitCode.h"
#include "app/ScriptHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"

namespace App {

using Engine::Trace;
using Engine::Vec2;
using Engine::Vec3;
using nlohmann::ordered_json;
using Type = ScriptAction::Type;

namespace {
// Between the lines a solve draws, as a finger lifts and goes to the next cat.
constexpr int64_t kSolveGapFrames = 6;
// Finger speed of a solve, world units per second, and its shortest line.
constexpr double kSolveUnitsPerSecond = 12.0;
constexpr double kSolveMinSeconds = 0.3;

// Rounds to the nearest whole frame, so a time under half a frame becomes 0 and takes no frame at
// all.
int64_t Frames(double seconds) { return std::llround(seconds / ScriptRunner::kFrameSeconds); }

// Millipixels and milliunits are plenty, and keep trace lines short and stable.
double Rounded(float value) { return std::round(static_cast<double>(value) * 1000.0) / 1000.0; }
ordered_json PointJson(Vec2 p) { return ordered_json::array({Rounded(p.x), Rounded(p.y)}); }

const char* PhaseName(Engine::TouchPhase phase) {
    switch (phase) {
        case Engine::TouchPhase::Began: return "Began";
        case Engine::TouchPhase::Moved: return "Moved";
        case Engine::TouchPhase::Stationary: return "Stationary";
        case Engine::TouchPhase::Ended: return "Ended";
        case Engine::TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

bool Matches(const ordered_json& entry, const std::string& name) {
    for (const char* field : {"kind", "name", "event"}) {
        auto it = entry.find(field);
        if (it != entry.end() && it->is_string() && it->get_ref<const std::string&>() == name) return true;
    }
    return false;
}

void Collect(Engine::GameObject& object, const std::string& name, std::vector<Engine::GameObject*>& found) {
    // Parents come before their children, and inactive objects are taken too; FindByName chooses
    // among them.
    if (object.name() == name && !object.IsDestroyPending()) found.push_back(&object);
    for (size_t i = 0; i < object.transform().childCount(); ++i) {
        Collect(object.transform().GetChild(i).gameObject(), name, found);
    }
}

// The first object of that name active in the loaded scenes, else the first inactive one.
Engine::GameObject* FindByName(Engine::World& world, const std::string& name) {
    std::vector<Engine::GameObject*> found;
    for (Engine::Scene* scene : world.scenes().LoadedScenes()) {
        for (Engine::GameObject* root : scene->GetRootGameObjects()) Collect(*root, name, found);
    }
    for (Engine::GameObject* object : found) {
        if (object->activeInHierarchy()) return object;
    }
    // An inactive match is still returned, so that BeginTap can say "is not shown" instead of "no
    // object named".
    return found.empty() ? nullptr : found.front();
}

// A scene object's centre in the world: the middle of its sprite's extent
// when it shows one, else its origin.
Vec2 WorldCenter(const Engine::GameObject& object) {
    Vec2 local;
    if (auto* sprite = object.GetComponent<Engine::SpriteRenderer>(); sprite && sprite->sprite) {
        local = sprite->sprite->bounds().center();
        // A flip mirrors the picture about the object's origin, so a centre 0.5 to the right moves
        // to 0.5 to the left.
        if (sprite->flipX) local.x = -local.x;
        if (sprite->flipY) local.y = -local.y;
    }
    Vec3 world = object.transform().TransformPoint({local.x, local.y, 0.0f});
    return {world.x, world.y};
}

// A UI object: it or an object above it (its canvas) draws in screen space.
// One the event system did not find is hidden (a canvas group, a mask).
bool DrawsOnScreen(const Engine::GameObject& object) {
    for (const Engine::Transform* t = &object.transform(); t; t = t->parent()) {
        for (Engine::Renderer* renderer : t->gameObject().GetComponents<Engine::Renderer>()) {
            if (renderer->IsScreenSpace()) return true;
        }
    }
    return false;
}
}  // namespace

// maxFrames_ reads options_, not the moved-from parameter, so options_ must be initialised first;
// the order of the members in the class decides that.
ScriptRunner::ScriptRunner(Engine::World& world, Script script, ScriptRunOptions options)
    : world_(world), script_(std::move(script)), options_(std::move(options)), maxFrames_(Frames(options_.maxSeconds)) {
    // NextAction loads the wait of the later actions, but nothing runs it before the first.
    if (!script_.actions().empty()) waitLeft_ = Frames(script_.actions().front().wait);
}

std::chrono::system_clock::time_point ScriptRunner::ClockStart() {
    // A Monday morning, far from any month or year boundary.
    static const auto start = *Engine::DeviceClock::Parse("2025-03-10 09:00:00");
    return start;
}

void ScriptRunner::PrepareRun() {
    // These are static settings outside the world, so they are set afresh instead of carried over.
    // A zero offset makes local time equal to UTC on any machine, and TickFrame counts on from the
    // same start.
    Engine::DeviceClock::Reset();
    Engine::DeviceClock::SetFixedUtc(ClockStart());
    Engine::DeviceClock::SetLocalOffset(std::chrono::seconds{0});
    Engine::Reachability::Force(true);
}

int ScriptRunner::Run() {
    for (;;) {
        // The game's own quit (its quit question answered yes) ends the run as a quit action does.
        if (world_.System<Engine::AppLifecycle>().quitRequested()) {
            Trace::Record("app", {{"state", "quit"}});
            break;
        }
        Progress progress = Advance();
        if (progress != Progress::NeedsFrame) break;
        // Checked only when another frame is wanted, so a script that finishes on exactly the last
        // allowed frame passes.
        if (frame_ >= maxFrames_) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", options_.maxSeconds);
            Fail(ExitCode::kOverTime, "the script ran past --max-seconds " + std::string(seconds) + " " + Where());
            break;
        }
        TickFrame();
    }
    // Comes before the failure is logged, as saving the picture can itself fail the run. A run
    // that has failed still gets its picture.
    SaveFinalScreenshot();
    if (!failure_.empty()) Engine::Log::Error(failure_);
    return exitCode_;
}

// Gives the place for a message, such as "during actions[2] (until)" or "in the wait before
// actions[2] (tap)".
std::string ScriptRunner::Where() const {
    const auto& actions = script_.actions();
    if (current_ >= actions.size()) return "after the last action";
    std::string action = "actions[" + std::to_string(current_) + "] (" + std::string(actions[current_].name()) + ")";
    return started_ ? "during " + action : "in the wait before " + action;
}

// Only notes the failure; Run logs it at the end. Returning Failed lets a caller pass it straight
// on.
ScriptRunner::Progress ScriptRunner::Fail(int code, const std::string& message) {
    exitCode_ = code;
    failure_ = message;
    return Progress::Failed;
}

// Actions that need no frame follow one another in the same call: an online, an app and a drag
// without waits all begin before the next tick.
ScriptRunner::Progress ScriptRunner::Advance() {
    const auto& actions = script_.actions();
    while (current_ < actions.size()) {
        const ScriptAction& action = actions[current_];
        if (!started_) {
            // Each call here stands for one frame: a wait of 3 frames returns three times, and the
            // fourth call starts the action.
            if (waitLeft_ > 0) {
                --waitLeft_;
                return Progress::NeedsFrame;
            }
            started_ = true;
            actionFrame_ = 0;
            Engine::Log::Info("script: actions[" + std::to_string(current_) + "] " + std::string(action.name()));
            ordered_json fields{{"index", current_}, {"action", std::string(action.name())}};
            if (action.type == Type::Tap) fields["target"] = action.text;  // not "name": "until" reads that
            Trace::Record("script", fields);
            Progress begun = Begin(action);
            if (begun == Progress::Done) {
                NextAction();
                continue;
            }
            if (begun != Progress::NeedsFrame) return begun;
        }
        // This also follows Begin in the same call, so NeedsFrame from Begin costs no frame: a tap
        // presses on the frame it starts.
        Progress progress = Continue(action);
        if (progress == Progress::NeedsFrame) {
            // Counts the frames this action has used. An until measures its timeout by it, and a
            // screenshot tells its first call from its second.
            ++actionFrame_;
            return progress;
        }
        if (progress != Progress::Done) return progress;
        NextAction();
    }
    return Progress::Done;
}

// The paths and counters of the finished action must go, or the next gesture would start among the
// old ones.
void ScriptRunner::NextAction() {
    ++current_;
    started_ = false;
    paths_.clear();
    pathIndex_ = 0;
    pathFrame_ = 0;
    gapLeft_ = 0;
    // A match moves only afterMatch_; this brings the scan mark level with it.
    untilScanned_ = afterMatch_;
    if (current_ < script_.actions().size()) waitLeft_ = Frames(script_.actions()[current_].wait);
}

// Starts an action. Done: it is over already; NeedsFrame: Continue plays the rest.
ScriptRunner::Progress ScriptRunner::Begin(const ScriptAction& action) {
    switch (action.type) {
        case Type::Drag:
            paths_.emplace_back(action.drag, kFrameSeconds);
            return Progress::NeedsFrame;
        case Type::Tap:
            return BeginTap(action);
        case Type::Solve:
            return BeginSolve();
        case Type::Until:
        case Type::Screenshot:
            return Progress::NeedsFrame;
        case Type::Online:
            Engine::Reachability::Force(action.flag);
            Trace::Record("reachability", {{"online", Engine::Reachability::IsReachable()}});
            return Progress::Done;
        case Type::App: {
            Trace::Record("app", {{"state", action.flag ? "background" : "foreground"}});
            auto& lifecycle = world_.System<Engine::AppLifecycle>();
            if (action.flag) {
                lifecycle.GoToBackground(world_);
            } else {
                lifecycle.ReturnToForeground(world_);
            }
            return Progress::Done;
        }
        case Type::Ads: {
            auto settings = nlohmann::json::parse(action.adsSettings);
            const auto& hook = ScriptHooks::instance().ads;
            Trace::Record(Trace::kAd,
                          nlohmann::ordered_json{{"event", "script settings"}, {"settings", settings}, {"applied", bool(hook)}});
            // Without a hook the action still counts as done, and the trace entry says "applied":
            // false.
            if (hook) hook(settings);
            return Progress::Done;
        }
        case Type::Clock:
            Engine::DeviceClock::Advance(action.seconds);
            Trace::Record("clock", {{"advance", action.seconds}});
            return Progress::Done;
        case Type::Key:
            world_.System<Engine::Input>().BackPressed();
            return Progress::Done;
        case Type::Quit:
            // Neither Done nor NeedsFrame, so Advance hands it straight to Run and later actions
            // do not start.
            return Progress::Quit;
    }
    return Progress::Done;
}

ScriptRunner::Progress ScriptRunner::BeginTap(const ScriptAction& action) {
    const std::string where = "actions[" + std::to_string(current_) + "] (tap): ";
    ScriptDrag click;
    click.seconds = kFrameSeconds;  // down on one frame, up on the next
    // The topmost UI object of that name as the canvases draw it, else a scene object.
    if (std::optional<Vec2> center = world_.System<Engine::EventSystem>().ScreenCenterOf(action.text)) {
        // The position is taken once, when the tap starts, and the finger does not follow a target
        // that moves before the release.
        click.points = {*center};
        click.screenSpace = true;
    } else {
        Engine::GameObject* object = FindByName(world_, action.text);
        if (!object) return Fail(ExitCode::kFailed, where + "no object named \"" + action.text + "\" in the loaded scenes");
        if (!object->activeInHierarchy() || DrawsOnScreen(*object)) {
            return Fail(ExitCode::kFailed, where + "\"" + action.text + "\" is not shown");
        }
        click.points = {WorldCenter(*object)};  // through the main camera at the press
    }
    paths_.emplace_back(std::move(click), kFrameSeconds);
    return Progress::NeedsFrame;
}

ScriptRunner::Progress ScriptRunner::BeginSolve() {
    const std::string where = "actions[" + std::to_string(current_) + "] (solve): ";
    const auto& hook = ScriptHooks::instance().solve;
    if (!hook) return Fail(ExitCode::kFailed, where + "no level play has registered a solver (is a level loaded?)");
    std::string error;
    // Nullopt is a failure and an empty list leaves nothing to draw; otherwise each line with
    // points becomes a gesture of its own.
    auto lines = hook(error);
    if (!lines) return Fail(ExitCode::kFailed, where + (error.empty() ? "the level cannot be solved" : error));
    for (auto& line : *lines) {
        if (line.empty()) continue;
        double length = 0.0;
        for (size_t i = 1; i < line.size(); ++i) length += Vec2::Distance(line[i - 1], line[i]);
        ScriptDrag drag;
        // A line of 24 units takes 24 / 12 = 2 s; one of 1.2 units would take 0.1 s and gets 0.3 s
        // instead.
        drag.seconds = std::max(kSolveMinSeconds, length / kSolveUnitsPerSecond);
        drag.points = std::move(line);
        paths_.emplace_back(std::move(drag), kFrameSeconds);
    }
    return paths_.empty() ? Progress::Done : Progress::NeedsFrame;
}

ScriptRunner::Progress ScriptRunner::Continue(const ScriptAction& action) {
    switch (action.type) {
        case Type::Drag:
        case Type::Tap:
        case Type::Solve:
            return ContinuePointer();
        case Type::Until:
            return ContinueUntil(action);
        case Type::Screenshot:
            return ContinueScreenshot(action);
        default:
            return Progress::Done;
    }
}

ScriptRunner::Progress ScriptRunner::ContinuePointer() {
    // A call feeds one step at most, so that a tick runs between the press, each move and the
    // release.
    while (pathIndex_ < paths_.size()) {
        if (gapLeft_ > 0) {
            --gapLeft_;
            return Progress::NeedsFrame;
        }
        const PointerPath& path = paths_[pathIndex_];
        // The release was fed at upFrame() and has had its tick, so the path is over only now.
        // Before a further path, six calls pass without a pointer event. After the last one there
        // is no gap, and the next action can start at once.
        if (pathFrame_ > path.upFrame()) {
            ++pathIndex_;
            pathFrame_ = 0;
            gapLeft_ = pathIndex_ < paths_.size() ? kSolveGapFrames : 0;
            continue;
        }
        if (!Feed(path.At(pathFrame_++), path.screenSpace())) return Progress::Failed;
        return Progress::NeedsFrame;
    }
    return Progress::Done;
}

// World points are converted on the frame they are fed, so the finger keeps to them when the
// camera moves during the gesture.
bool ScriptRunner::Feed(const PointerPath::Step& step, bool screenSpace) {
    if (step.op == PointerPath::Op::None) return true;
    Vec2 screen = step.point;
    if (!screenSpace) {
        Engine::Camera* camera = Engine::Camera::main();
        if (!camera) {
            Fail(ExitCode::kFailed, Where() + ": world points need a camera, and the scene has none");
            return false;
        }
        Vec3 p = camera->WorldToScreenPoint({step.point.x, step.point.y, 0.0f});
        screen = {p.x, p.y};
    }
    auto& input = world_.System<Engine::Input>();
    switch (step.op) {
        case PointerPath::Op::Down: input.PointerDown(screen); break;
        case PointerPath::Op::Move: input.PointerMove(screen); break;
        case PointerPath::Op::Up: input.PointerUp(screen); break;
        case PointerPath::Op::None: break;
    }
    // TickFrame reads this after the tick. Steps between listed points are not traced, so a long
    // drag adds few entries.
    traceTouch_ = step.reachesListedPoint;
    return true;
}

// The search covers the trace since the last match, so an entry written before this action began
// also counts.
ScriptRunner::Progress ScriptRunner::ContinueUntil(const ScriptAction& action) {
    // Only entries not looked at yet are copied.
    const size_t from = std::max(untilScanned_, afterMatch_);
    std::vector<ordered_json> entries = Trace::Entries(from);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (Matches(entries[i], action.text)) {
            // One entry cannot satisfy two untils. With from = 5 and a match at i = 1, entry 6 is
            // used up and the next search starts at 7.
            afterMatch_ = from + i + 1;
            return Progress::Done;
        }
    }
    untilScanned_ = from + entries.size();
    // Tested after the scan, so an entry from the last frame still counts. A timeout of 0 passes
    // only if the entry is already there.
    if (actionFrame_ >= Frames(action.seconds)) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", action.seconds);
        return Fail(ExitCode::kUntilTimedOut, "actions[" + std::to_string(current_) + "] (until): no \"" +
                                                  action.text + "\" in the trace within " + seconds + " s");
    }
    return Progress::NeedsFrame;
}

ScriptRunner::Progress ScriptRunner::ContinueScreenshot(const ScriptAction& action) {
    auto& render = world_.System<Engine::RenderSystem>();
    // The picture is made by the tick between two calls: the first turns drawing on and asks for
    // it, the second reads the result.
    if (actionFrame_ == 0) {
        render.SetDrawing(true);
        render.RequestScreenshot(action.text);
        return Progress::NeedsFrame;
    }
    // Comes before the result is looked at, so a failed save leaves drawing off too.
    render.SetDrawing(false);
    if (render.screenshotResult() != true) {
        return Fail(ExitCode::kFailed, "actions[" + std::to_string(current_) + "] (screenshot): cannot save " +
                                           action.text);
    }
    Engine::Log::Info("saved " + action.text);
    return Progress::Done;
}

void ScriptRunner::TickFrame() {
    // Counted first, so the first tick runs one frame past the start. The time is worked out from
    // the count, not added up, so rounding errors do not build up.
    ++frame_;
    // The device clock follows script time, so a replay reads the same times.
    auto elapsed = std::chrono::duration<double>(static_cast<double>(frame_) * kFrameSeconds);
    Engine::DeviceClock::SetFixedUtc(ClockStart() +
                                     std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed));
    // In the background the world stands still, but the frame count and the clock go on, so waits
    // and until timeouts still pass.
    if (!world_.System<Engine::AppLifecycle>().inBackground()) world_.Tick(kFrameSeconds);
    // Recorded after the tick, to show the touch as input reports it once the frame has run.
    if (traceTouch_) RecordTouch();
    traceTouch_ = false;
}

void ScriptRunner::RecordTouch() {
    auto& input = world_.System<Engine::Input>();
    if (input.touchCount() == 0) {
        Trace::Record("input", {{"phase", "None"}});
        return;
    }
    Engine::Touch touch = input.GetTouch(0);
    ordered_json fields{{"phase", PhaseName(touch.phase)}, {"screen", PointJson(touch.position)}};
    // Without a camera the entry simply has no "world" field.
    if (Engine::Camera* camera = Engine::Camera::main()) {
        Vec3 world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0.0f});
        fields["world"] = PointJson({world.x, world.y});
    }
    Trace::Record("input", fields);
}

void ScriptRunner::SaveFinalScreenshot() {
    if (options_.finalScreenshot.empty()) return;
    auto& render = world_.System<Engine::RenderSystem>();
    render.SetDrawing(true);
    render.RequestScreenshot(options_.finalScreenshot);
    // The run's last frame ticks even in the background, to have a picture at all.
    world_.Tick(kFrameSeconds);
    render.SetDrawing(false);
    if (render.screenshotResult() != true) {
        // An earlier failure keeps its exit code and message; this one is noted only when the run
        // was fine so far.
        if (exitCode_ == ExitCode::kOk) Fail(ExitCode::kFailed, "cannot save the screenshot " + options_.finalScreenshot);
        return;
    }
    Engine::Log::Info("saved " + options_.finalScreenshot);
}

}  // namespace App
