/*
 * Plays levels without a player and reports whether each can be won by following its own hint. For
 * every level a new world and session are made, the hint's strokes are fed in as pointer events,
 * and the world is ticked until the cats finish or time runs out. The result then passes a chain
 * of checks, and the first that fails sets the error and ends the check. A win counts only when
 * the flow has taken it over once and the level has been hidden.
 */
#include "game/flow/LevelChecker.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Resources.h"
#include "game/flow/GameLoading.h"
#include "game/flow/GamePlayController.h"
#include "game/level/HintController.h"
#include "game/level/GamePlayConstants.h"
#include "game/level/HintData.h"
#include "game/level/ItemCat.h"
#include "game/level/LevelController.h"
#include "game/flow/LevelSession.h"

namespace Halvex::Plink {

namespace {

constexpr double kMaxSecondsToFinish = 30.0;   // a level ends well within this after its last line
constexpr double kHandOverSeconds = 2.6;    // past the win's hide (2.5 s) and hand-over (1 s)

Engine::Vec2 CameraToScreen(const Engine::Camera& camera, Engine::Vec2 world) {
    const Engine::Vec3 screen = camera.WorldToScreenPoint({world.x, world.y, 0.0f});
    return {screen.x, screen.y};
}

// The drawn cat around its feet, in its own units (it turns to face its way,
// so either side counts as the wider one): measured from its skeleton.
constexpr float kCatHalfWidth = 2.9f;
// These sizes are multiplied by the cat's scale before use, so they hold for cats of any size but
// must be measured again if the skeleton changes.
constexpr float kCatHeight = 3.9f;
constexpr float kCatBelowFeet = 0.2f;

// Empty when every active cat is wholly inside the 9:16 view, else which one left it and where.
std::string CatOutsideView(const LevelController& level) {
    // Asked on every frame the cats run: the level's own list, not a copy of it.
    for (const Engine::Weak<ItemCat>& live : level.itemCats) {
        const ItemCat* cat = live.Get();
        // Cats that are gone or inactive can't be seen leaving, so they are passed over. The first
        // visible one outside is enough for the report.
        if (!cat || !cat->gameObject().activeInHierarchy() || LevelChecker::CatInsideView(*cat)) continue;
        const Engine::Vec3 at = cat->transform().position();
        std::ostringstream out;
        out.precision(2);
        out << std::fixed << cat->gameObject().name() << " leaves the 9:16 view at (" << at.x << ", " << at.y << ")";
        return out.str();
    }
    return {};
}

bool HasEnded(const LevelController& level) {
    const LevelState state = level.CurrentState();
    return state == LevelState::Pass || state == LevelState::Fail;
}

}  // namespace

// Tests against the narrowest view whatever the real window is, so the result doesn't depend on
// the machine running it. With a half height of 10 and a scale of 1, the feet may stand from y =
// -9.8 (0.2 lies below them) to y = 6.1 (3.9 rises above).
bool LevelChecker::CatInsideView(const ItemCat& cat) {
    const float halfHeight = GamePlayConstants::BaseOrthographicSize;
    const float halfWidth = halfHeight * GameLoading::NarrowestRatio;
    const Engine::Vec3 at = cat.transform().position();
    const Engine::Vec3 scale = cat.transform().lossyScale();
    // A mirrored cat has a negative scale, and without abs its width would turn the test inside
    // out.
    const float side = kCatHalfWidth * std::abs(scale.x);
    return at.x - side >= -halfWidth && at.x + side <= halfWidth &&
           at.y - kCatBelowFeet * std::abs(scale.y) >= -halfHeight && at.y + kCatHeight * std::abs(scale.y) <= halfHeight;
}

// Draws each hint item as one stroke: press at its first point, move along the rest, release at
// the last. Every pointer event gets a frame of its own, so the game sees presses, moves and
// releases one after another, as from a finger. With no camera or no items it returns without
// touching the input.
void LevelChecker::DrawHint(Engine::World& world, const LevelSession& session, const HintLevel& hint,
                            float worldUnitsPerFrame) {
    const Engine::Camera* camera = session.camera();
    if (!camera || hint.ListItems.empty()) return;
    // The floor keeps the division below from meeting zero or a negative step, and limits how many
    // frames a long segment can take.
    const float step = worldUnitsPerFrame > 0.01f ? worldUnitsPerFrame : 0.01f;
    Engine::Input& input = world.System<Engine::Input>();
    for (const HintItem& item : hint.ListItems) {
        if (item.ListPos.empty()) continue;
        Engine::Vec2 at = item.ListPos.front().pos;
        input.PointerDown(CameraToScreen(*camera, at));
        world.TickFrames(1);
        for (size_t k = 1; k < item.ListPos.size(); ++k) {
            const Engine::Vec2 to = item.ListPos[k].pos;
            // Rounded up, so no move is longer than the step: a segment of 1.0 with a step of 0.3
            // gives 4 moves of 0.25. Two equal points still give one move, and the last move lands
            // exactly on the target.
            const int steps = std::max(1, static_cast<int>(std::ceil(Engine::Vec2::Distance(at, to) / step)));
            for (int s = 1; s <= steps; ++s) {
                input.PointerMove(CameraToScreen(*camera, Engine::Vec2::Lerp(at, to, static_cast<float>(s) / steps)));
                world.TickFrames(1);
            }
            at = to;
        }
        input.PointerUp(CameraToScreen(*camera, at));
        world.TickFrames(1);
    }
}

LevelCheckResult LevelChecker::CheckLevel(int levelIndex, unsigned long long seed) {
    LevelCheckResult result;
    result.levelIndex = levelIndex;
    result.levelName = LevelSession::LevelTemplateName(levelIndex);

    // A world for this level alone, so objects and time from one check don't reach the next. The
    // session is declared after it and is therefore destroyed first, while the world still exists.
    Engine::World world(seed);
    // Nobody sees an attempt: what is drawn costs more than what is played.
    world.System<Engine::RenderSystem>().SetDrawing(false);
    LevelSession session;
    if (!session.StartLevel(levelIndex, &result.error)) return result;
    result.loaded = true;
    world.TickFrames(1);  // the level's first frame: cats, kittens and houses set up

    const HintController* hints = session.hints();
    const HintLevel* hint = hints ? hints->hintData.Find(result.levelName) : nullptr;
    if (!hint) {
        result.error = "no hint for \"" + result.levelName + "\"";
        return result;
    }
    result.hasHint = true;

    // Taken before the strokes, so the time limit and the reported seconds both include the
    // drawing.
    const double start = world.time().time;
    DrawHint(world, session, *hint);
    LevelController* level = session.level();
    std::string outside;
    while (level && !HasEnded(*level) && world.time().time - start < kMaxSecondsToFinish) {
        world.TickFrames(1);
        // Looked at only while the cats run, and the first departure is kept, as that names the
        // spot where the trouble began.
        if (outside.empty() && level->CurrentState() == LevelState::Moving) outside = CatOutsideView(*level);
    }
    if (!level) {
        result.error = "the level went away";
        return result;
    }
    // Comes before the outcome is looked at, so a level in which a cat leaves the view fails even
    // if it was won.
    if (!outside.empty()) {
        result.error = outside;  // a player would see part of the cat cut off by the window's edge
        return result;
    }
    result.seconds = world.time().time - start;
    // Kept before the hand-over is played, so the verdict rests on how the attempt ended. Idle or
    // Moving here means the loop ran out of time, as Pass and Fail would have ended it.
    const LevelState state = level->CurrentState();
    if (state == LevelState::Idle) {
        result.error = "the cats never started: some line was not accepted";
        return result;
    }
    if (state == LevelState::Moving) {
        result.error = "the cats did not finish within " + std::to_string(static_cast<int>(kMaxSecondsToFinish)) + " s";
        return result;
    }
    world.TickSeconds(kHandOverSeconds);
    result.lost = state == LevelState::Fail;
    if (result.lost) {
        result.error = "lost";
        return result;
    }
    const GamePlayController* flow = session.flow();
    // Exactly one: a win handed over twice is refused as much as one never handed over.
    const bool handedOver = flow && flow->winHandOvers == 1;
    // The session is asked for its level again, because the hand-over has run since the pointer
    // above was taken.
    const bool hidden = session.level() && !session.level()->gameObject().activeSelf();
    result.won = handedOver && hidden;
    if (!result.won) result.error = handedOver ? "the level was not hidden after the win" : "the win was not handed over";
    return result;
}

// A negative count means every level up to the first index without a resource. A given count
// checks exactly that many, so a missing level shows up as a failed result and doesn't end the
// run.
std::vector<LevelCheckResult> LevelChecker::CheckLevels(int count) {
    std::vector<LevelCheckResult> results;
    for (int index = 0; count < 0 || index < count; ++index) {
        if (count < 0 && !Engine::Resources::Exists(LevelSession::LevelResourcePath(index))) break;
        results.push_back(CheckLevel(index));
    }
    return results;
}

// One line per level, with the time given for wins only: 7.5 seconds reads "won in 7.50 s".
std::string LevelChecker::Describe(const LevelCheckResult& result) {
    std::ostringstream out;
    out << result.levelName << ": ";
    if (result.won) {
        out.precision(2);
        out << std::fixed << "won in " << result.seconds << " s";
    } else {
        out << "FAILED: " << result.error;
    }
    return out.str();
}

}  // namespace Halvex::Plink
