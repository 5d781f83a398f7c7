/*
 * Finds hint lines that win a level by playing it over and over without drawing it. The layout
 * gives each cat a start and a goal, from which a fixed list of trails is made, shortest first
 * within each group. Solve holds one place in that list per cat, plays the chosen trails in a
 * fresh world and uses each cat's outcome to decide whose trail to change. A win counts only after
 * it has been repeated with other seeds and drawing speeds. Cats are known by their place in the
 * level's list throughout, so that order must agree between layout, lines and outcomes.
 */
#include "game/flow/LevelSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>
#include <utility>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/flow/LevelChecker.h"
#include "game/flow/LevelSession.h"
#include "game/level/HintFile.h"
#include "game/level/ItemCat.h"
#include "game/level/ItemKitten.h"
#include "game/level/LevelController.h"

namespace Halvex::Plink {

using Engine::Vec2;

namespace {

using Trail = std::vector<Vec2>;

// Game seconds allowed after drawing ends; a level still undecided by then counts as not won.
constexpr double kMaxSecondsToEnd = 30.0;
constexpr double kSettleSeconds = 0.4;  // past the 0.3 s after which two cats that met vanish

// Where control points may lie: a running cat stays wholly in the 9:16 view
// there, and off the corners where the game screen has its buttons (back and
// restart, coins above; hint and skip below), so a hint never asks the
// player to draw across them.
constexpr float kMinX = -4.0f, kMaxX = 4.0f, kMinY = -9.0f, kMaxY = 7.0f;
constexpr float kButtonCornerX = 2.5f, kButtonsBelowY = -7.0f, kButtonsAboveY = 6.0f;

// A point is refused only when it is both far to the side and far up or down: (3, 6.5) is refused,
// while (3, 0) and (2, -9) are kept.
bool ClearOfButtons(Vec2 p) {
    return std::abs(p.x) <= kButtonCornerX || (p.y >= kButtonsBelowY && p.y <= kButtonsAboveY);
}

float Length(const Trail& trail) {
    float total = 0.0f;
    for (size_t k = 1; k < trail.size(); ++k) total += Vec2::Distance(trail[k - 1], trail[k]);
    return total;
}

Vec2 Rounded(Vec2 at) { return {HintFile::Rounded(at.x), HintFile::Rounded(at.y)}; }

std::vector<Vec2> Grid(float step) {
    std::vector<Vec2> points;
    // The small slack keeps the last row and column when repeated float additions land just above
    // the limit. Step 1 gives 9 x 17 points less 12 in the corners, 141 in all; step 2 gives 45
    // less 4, so 41.
    for (float y = kMinY; y <= kMaxY + 1e-3f; y += step) {
        for (float x = kMinX; x <= kMaxX + 1e-3f; x += step) {
            if (ClearOfButtons({x, y})) points.push_back(Rounded({x, y}));
        }
    }
    return points;
}

// Trails through the waypoints of `grid` (one or two of them), shortest first.
std::vector<Trail> Detours(Vec2 cat, Vec2 kitten, int waypoints, float step) {
    const std::vector<Vec2> grid = Grid(step);
    // Waypoints this close to either end would hardly bend the line, so they are left out.
    auto clear = [&](Vec2 p) { return Vec2::Distance(p, cat) > 0.8f && Vec2::Distance(p, kitten) > 0.8f; };
    std::vector<Trail> trails;
    for (const Vec2& a : grid) {
        if (!clear(a)) continue;
        if (waypoints == 1) {
            trails.push_back({cat, a, kitten});
            continue;
        }
        for (const Vec2& b : grid) {
            // Half a step rules out using the same point twice, yet lets neighbours through
            // whatever the rounding did. Both orders of a pair are kept, since they are different
            // trails.
            if (clear(b) && Vec2::Distance(a, b) > step * 0.5f) trails.push_back({cat, a, b, kitten});
        }
    }
    // Stable, so trails of equal length keep their grid order and a candidate's index means the
    // same trail on every run.
    std::stable_sort(trails.begin(), trails.end(), [](const Trail& l, const Trail& r) { return Length(l) < Length(r); });
    return trails;
}

Vec2 ToScreen(const Engine::Camera& camera, Vec2 world) {
    const Engine::Vec3 screen = camera.WorldToScreenPoint({world.x, world.y, 0.0f});
    return {screen.x, screen.y};
}

// The trails drawn the way the game's scripted solve draws a hint (the
// script runner's pointer paths): 12 units a second and at least 0.3 s a
// line, each point reached at its even share of the line's frames, 6 frames
// between lines. A stored hint must win drawn this way too.
void DrawLikeTheScriptedSolve(Engine::World& world, const LevelSession& session, const HintLevel& hint) {
    constexpr double kUnitsPerSecond = 12.0, kMinSeconds = 0.3;
    constexpr int kGapFrames = 6;
    const Engine::Camera* camera = session.camera();
    if (!camera) return;
    Engine::Input& input = world.System<Engine::Input>();
    bool first = true;
    for (const HintItem& item : hint.ListItems) {
        if (item.ListPos.size() < 2) continue;
        if (!first) world.TickFrames(kGapFrames);
        first = false;
        // Distance from the line's start to each point; the last entry is the whole length.
        std::vector<double> along(item.ListPos.size(), 0.0);
        for (size_t k = 1; k < along.size(); ++k) {
            along[k] = along[k - 1] + Vec2::Distance(item.ListPos[k - 1].pos, item.ListPos[k].pos);
        }
        const double seconds = std::max(kMinSeconds, along.back() / kUnitsPerSecond);
        // A 6 unit line takes 0.5 s; a 1 unit line is held to 0.3 s. At least one frame is used
        // whatever the length.
        const auto frames = std::max<int64_t>(1, std::llround(seconds / Engine::World::kHeadlessFrame));
        input.PointerDown(ToScreen(*camera, item.ListPos.front().pos));
        world.TickFrames(1);
        int64_t reached = 0;
        for (size_t k = 1; k < along.size(); ++k) {
            const int64_t even = along.back() > 0.0 ? std::llround(static_cast<double>(frames) * along[k] / along.back())
                                                    : static_cast<int64_t>(k);
            // With 30 frames and points at 0, 2 and 6 units, the pointer arrives at frames 10 and
            // 30. Points that coincide would share a frame, so each is given at least one of its
            // own; this also keeps the division below from being by zero.
            const int64_t to = std::max(reached + 1, even);
            for (int64_t f = reached + 1; f <= to; ++f) {
                const float t = static_cast<float>(static_cast<double>(f - reached) / static_cast<double>(to - reached));
                // The last frame of a stretch uses the point itself, so rounding in the
                // interpolation cannot make the pointer miss it.
                const Vec2 at = f == to ? item.ListPos[k].pos : Vec2::Lerp(item.ListPos[k - 1].pos, item.ListPos[k].pos, t);
                input.PointerMove(ToScreen(*camera, at));
                world.TickFrames(1);
            }
            reached = to;
        }
        input.PointerUp(ToScreen(*camera, item.ListPos.back().pos));
        // The release gets a frame of its own before the next line starts or the cats' states are
        // read.
        world.TickFrames(1);
    }
}

std::vector<ItemCat*> Cats(const LevelController& level) { return level.GetListItemCats(); }

bool Ended(LevelState state) { return state == LevelState::Pass || state == LevelState::Fail; }

CatOutcome AfterLoss(ItemCat& cat) {
    // Tested first: a cat that has vanished is put down to a fight whatever else is set on her.
    // This is why the caller lets some time pass after the loss.
    if (!cat.gameObject().activeSelf()) return CatOutcome::Fight;  // cats that met vanish
    if (cat.isShowAnimFail) return CatOutcome::Hazard;
    Engine::SkeletonAnimation* skeleton = cat.animationGO.Get();
    const Engine::TrackEntry* track = skeleton ? skeleton->AnimationState().GetCurrent(0) : nullptr;
    if (track && track->animation().name.starts_with("fall")) return CatOutcome::Hazard;  // a creature's catch
    return CatOutcome::Fine;
}

// The cat to move on for an attempt that was lost: every cat that did
// something wrong alone, else of the cats that met the one that has tried
// fewer lines (in turn on a tie), else each in turn.
std::vector<size_t> ToMoveOn(const LevelAttempt& attempt, const std::vector<size_t>& tried, int& turn) {
    std::vector<size_t> alone, fighters;
    for (size_t c = 0; c < attempt.cats.size(); ++c) {
        const CatOutcome o = attempt.cats[c];
        if (o == CatOutcome::Rejected || o == CatOutcome::Hazard || o == CatOutcome::Outside) alone.push_back(c);
        if (o == CatOutcome::Fight) fighters.push_back(c);
    }
    if (!alone.empty()) return alone;
    // Needs at least one cat, or the remainder would divide by zero; Solve stops on an empty
    // outcome list before it gets here.
    if (fighters.empty()) return {static_cast<size_t>(turn++) % attempt.cats.size()};
    // If cats 0 and 1 fought after 3 and 1 changes, cat 1 moves on. On a tie the shared turn
    // counter alternates between the first two in this order.
    std::stable_sort(fighters.begin(), fighters.end(), [&](size_t a, size_t b) { return tried[a] < tried[b]; });
    if (fighters.size() > 1 && tried[fighters[0]] == tried[fighters[1]]) {
        return {fighters[static_cast<size_t>(turn++) % 2]};
    }
    return {fighters[0]};
}

}  // namespace

std::vector<Trail> LevelSolver::Candidates(Vec2 cat, Vec2 kitten) {
    // The straight line must stay at index 0, where Solve starts each cat. Then come trails with
    // one waypoint, then those with two, so a long single bend is tried before a shorter double
    // one. Pairs use the coarser grid because their number grows with its square: 41 points give
    // at most 1640 pairs, 141 would give 19740.
    std::vector<Trail> trails{{cat, kitten}};
    for (Trail& t : Detours(cat, kitten, 1, 1.0f)) trails.push_back(std::move(t));
    for (Trail& t : Detours(cat, kitten, 2, 2.0f)) trails.push_back(std::move(t));
    return trails;
}

bool LevelSolver::ReadLayout(int levelIndex, LevelLayout& layout, std::string& error) {
    Engine::World world(1);
    LevelSession session;
    if (!session.StartLevel(levelIndex, &error)) return false;
    // One frame runs before positions are read, as Play also does before drawing, so the trails
    // start where the cats will be.
    world.TickFrames(1);
    const LevelController* level = session.level();
    layout.levelName = LevelSession::LevelTemplateName(levelIndex);
    for (const ItemCat* cat : Cats(*level)) {
        const ItemKitten* kitten = nullptr;
        for (const auto& k : level->itemKittens) {
            if (k && k->catType == cat->catType && !kitten) kitten = k.Get();
        }
        if (!kitten) {
            error = cat->gameObject().name() + " has no kitten of her colour";
            return false;
        }
        // Ends get the same rounding as the grid points, so a whole trail is held to one
        // precision. Cats and kittens are added together, which keeps the two lists paired by
        // index.
        layout.cats.push_back(Rounded(cat->transform().position().xy()));
        layout.kittens.push_back(Rounded(kitten->transform().position().xy()));
    }
    if (layout.cats.empty()) error = "the level has no cats";
    return !layout.cats.empty();
}

HintLevel LevelSolver::StraightLines(const LevelLayout& layout) {
    HintLevel lines{layout.levelName, {}};
    for (size_t c = 0; c < layout.cats.size(); ++c) {
        lines.ListItems.push_back({static_cast<int>(c), {{layout.cats[c]}, {layout.kittens[c]}}});
    }
    return lines;
}

LevelAttempt LevelSolver::Attempt(int levelIndex, const HintLevel& lines, unsigned long long seed,
                                  float worldUnitsPerFrame) {
    // A finger speed of 0 stands for the scripted solve's way of drawing.
    Engine::World world(seed);
    // Nobody sees an attempt: what is drawn costs more than what is played.
    world.System<Engine::RenderSystem>().SetDrawing(false);
    LevelAttempt attempt = Play(world, levelIndex, lines, worldUnitsPerFrame);
    // This is the world's own clock, so it takes in the drawing and any settling time, not just
    // the wait for the end.
    attempt.seconds = world.time().time;
    return attempt;
}

LevelAttempt LevelSolver::Play(Engine::World& world, int levelIndex, const HintLevel& lines, float worldUnitsPerFrame) {
    LevelAttempt attempt;
    LevelSession session;
    // An empty cat list tells the caller that the level did not start.
    if (!session.StartLevel(levelIndex)) return attempt;
    world.TickFrames(1);
    LevelController* level = session.level();
    // Taken once before drawing, so index c stays the same cat while others vanish.
    const std::vector<ItemCat*> cats = Cats(*level);
    attempt.cats.assign(cats.size(), CatOutcome::Fine);
    if (worldUnitsPerFrame > 0.0f) {
        LevelChecker::DrawHint(world, session, lines, worldUnitsPerFrame);
    } else {
        DrawLikeTheScriptedSolve(world, session, lines);
    }
    bool rejected = false;
    for (size_t c = 0; c < cats.size(); ++c) {
        // A cat still idle after drawing did not take her line. The attempt ends here, without
        // waiting for a level end.
        if (cats[c]->CurrentState() == CatState::Idle) attempt.cats[c] = CatOutcome::Rejected, rejected = true;
    }
    if (rejected) return attempt;
    const double start = world.time().time;
    bool outside = false;
    // The view is checked after each frame, the one that ends the level included, so leaving the
    // view spoils even a pass. Cats that are no longer active are not checked.
    while (!Ended(level->CurrentState()) && world.time().time - start < kMaxSecondsToEnd && !outside) {
        world.TickFrames(1);
        for (size_t c = 0; c < cats.size(); ++c) {
            if (cats[c]->gameObject().activeInHierarchy() && !LevelChecker::CatInsideView(*cats[c])) {
                attempt.cats[c] = CatOutcome::Outside, outside = true;
            }
        }
    }
    if (outside) return attempt;
    if (level->CurrentState() == LevelState::Pass) return attempt.won = true, attempt;
    if (level->CurrentState() != LevelState::Fail) return attempt;  // never ended: no cat to blame
    world.TickSeconds(kSettleSeconds);
    // Runs for a real fail only. After a timeout all cats stay Fine, which makes ToMoveOn change
    // them in turn.
    for (size_t c = 0; c < cats.size(); ++c) attempt.cats[c] = AfterLoss(*cats[c]);
    return attempt;
}

LevelAttempt LevelSolver::AttemptOtherwise(int levelIndex, const HintLevel& lines) {
    // As the game's own solve draws it, and a slow and a quick finger.
    static constexpr std::pair<unsigned long long, float> kWays[] = {{2, 0.0f}, {3, 0.35f}, {4, 0.15f}, {5, 0.3f}, {6, 0.2f}};
    for (const auto& [seed, unitsPerFrame] : kWays) {
        LevelAttempt attempt = Attempt(levelIndex, lines, seed, unitsPerFrame);
        // The first way that fails is returned with its cat outcomes, so Solve can learn from it
        // as from any lost attempt. After five wins the cat list is empty, so callers must look at
        // won first.
        if (!attempt.won) return attempt;
    }
    return {true, {}};
}

LevelSolveResult LevelSolver::Solve(int levelIndex, int budget) {
    LevelSolveResult result;
    result.levelIndex = levelIndex;
    result.levelName = LevelSession::LevelTemplateName(levelIndex);
    LevelLayout layout;
    if (!ReadLayout(levelIndex, layout, result.error)) return result;
    std::vector<std::vector<Trail>> candidates;
    for (size_t c = 0; c < layout.cats.size(); ++c) candidates.push_back(Candidates(layout.cats[c], layout.kittens[c]));
    // index is each cat's current trail; tried counts how often she was moved on, which settles
    // whose turn it is after a fight.
    std::vector<size_t> index(layout.cats.size(), 0), tried(layout.cats.size(), 0);
    std::vector<std::set<size_t>> bad(layout.cats.size());  // lines that fail whatever the others do
    int turn = 0;
    // n counts sets of lines, not worlds played: the repeats of a winning set do not use up the
    // budget.
    for (int n = 1; n <= budget; ++n) {
        HintLevel lines{layout.levelName, {}};
        for (size_t c = 0; c < index.size(); ++c) {
            HintItem item{static_cast<int>(c), {}};
            for (const Vec2& p : candidates[c][index[c]]) item.ListPos.push_back({p});
            lines.ListItems.push_back(std::move(item));
        }
        LevelAttempt attempt = Attempt(levelIndex, lines);
        if (attempt.cats.empty()) return result.error = "the level did not start", result;
        // Every index is still 0 in the first round, so these are the straight lines. The flag
        // records this one attempt and stays set even if a repeat fails and a bent trail is the
        // final answer.
        if (n == 1) result.straightLinesWin = attempt.won;
        if (attempt.won) attempt = AttemptOtherwise(levelIndex, lines);
        if (attempt.won) {
            result.solved = true;
            result.candidates = n;
            result.lines = std::move(lines);
            return result;
        }
        for (size_t c : ToMoveOn(attempt, tried, turn)) {
            const CatOutcome o = attempt.cats[c];
            // A hazard or a fight can depend on when and where the other cats run, so those trails
            // are not barred and may come round again.
            if (o == CatOutcome::Rejected || o == CatOutcome::Outside) bad[c].insert(index[c]);
            // From index 0 with 1 and 2 barred, the cat moves to 3. The loop makes one full round
            // at most, so it ends even when every trail is barred.
            for (size_t step = 0; step < candidates[c].size(); ++step) {
                index[c] = (index[c] + 1) % candidates[c].size();
                if (!bad[c].contains(index[c])) break;
            }
            ++tried[c];
        }
    }
    result.candidates = budget;
    result.error = "no win within " + std::to_string(budget) + " candidates";
    return result;
}

std::string LevelSolver::Describe(const LevelSolveResult& result) {
    std::ostringstream out;
    out << result.levelName << ": ";
    // An unsolved result has no lines to list, so only its reason is given.
    if (!result.solved) return out << "NOT SOLVED: " << result.error, out.str();
    out << "solved after " << result.candidates << " candidate" << (result.candidates == 1 ? "" : "s");
    out << (result.straightLinesWin ? " (straight lines win)" : "");
    for (const HintItem& item : result.lines.ListItems) {
        out << "\n  cat " << item.itemIndex << ":";
        for (const HintPosition& p : item.ListPos) out << " (" << p.pos.x << ", " << p.pos.y << ")";
    }
    return out.str();
}

}  // namespace Halvex::Plink
