#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "tests/e2e/GameLoopScript.h"
#include "tests/e2e/ProgramRun.h"

namespace {

using E2e::GameLoopScript;
using E2e::ProgramRun;
using nlohmann::json;

// One trace entry and its place in the run, since many entries share a time.
struct Seen {
    size_t at;
    json entry;
};

class RunTrace final {
public:
    explicit RunTrace(std::vector<json> entries) : entries_(std::move(entries)) {}

    // Attribution and analytics entries by their "event" (their kind is not
    // what identifies them).
    std::vector<Seen> Events(std::string_view event) const {
        return Where([&](const json& e) { return e.value("event", "") == event; });
    }
    std::vector<Seen> Popups(std::string_view name, std::string_view state = "open") const {
        return Where([&](const json& e) {
            return e.value("kind", "") == "popup" && e.value("name", "") == name && e.value("state", "") == state;
        });
    }
    std::vector<Seen> OfKind(std::string_view kind) const {
        return Where([&](const json& e) { return e.value("kind", "") == kind; });
    }
    std::set<std::string> PopupsOpened() const {
        std::set<std::string> names;
        for (const Seen& s : Where([](const json& e) { return e.value("kind", "") == "popup"; })) {
            if (s.entry.value("state", "") == "open") names.insert(s.entry.value("name", ""));
        }
        return names;
    }
    // The press of a scripted tap on `target` (the n-th, counting from 0).
    std::optional<Seen> TapOn(std::string_view target, size_t nth = 0) const {
        auto taps = Where([&](const json& e) {
            return e.value("kind", "") == "script" && e.value("action", "") == "tap" && e.value("target", "") == target;
        });
        if (taps.size() <= nth) return std::nullopt;
        for (size_t i = taps[nth].at; i < entries_.size(); ++i) {
            if (entries_[i].value("kind", "") == "input" && entries_[i].value("phase", "") == "Began") return Seen{i, entries_[i]};
        }
        return std::nullopt;
    }
    size_t CountBetween(size_t from, size_t to, const std::vector<Seen>& seen) const {
        size_t n = 0;
        for (const Seen& s : seen) n += s.at > from && s.at < to;
        return n;
    }

private:
    template <class Pred>
    std::vector<Seen> Where(Pred pred) const {
        std::vector<Seen> found;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (pred(entries_[i])) found.push_back({i, entries_[i]});
        }
        return found;
    }

    std::vector<json> entries_;
};

// Event parameters are written as text ("level_id": "3").
int Param(const Seen& event, const char* name) {
    const json& value = event.entry.at("params").at(name);
    return value.is_string() ? std::stoi(value.get<std::string>()) : value.get<int>();
}

std::vector<int> Params(const std::vector<Seen>& events, const char* name) {
    std::vector<int> values;
    for (const Seen& e : events) values.push_back(Param(e, name));
    return values;
}

std::vector<std::string> GameArgs(const ProgramRun& run, std::string_view trace) {
    return {"--game", "--trace", run.Path(trace), "--max-seconds", "900"};
}

// One integer of the save store, read straight from its file the way the next
// run would find it; none when the key was never written.
std::optional<int> StoredInt(const ProgramRun& run, const char* key) {
    const Engine::KeyValueStore store(run / "data" / "save.db");
    if (!store.HasKey(key)) return std::nullopt;
    return store.GetInt(key);
}

// A fresh install: straight into level 1, then level after level through
// the results, the rating prompt once at level 6, coming soon past the last
// level, and round to level 1 again.
TEST(GameLoopRun, AFreshInstallPlaysEveryLevelAndWrapsToTheFirst) {
    constexpr int kLevels = 40;
    ProgramRun run;
    GameLoopScript script;
    script.Loaded().WinLevels(kLevels, /*ratingAt=*/5).Until("comingSoonPopup", 5).Tap("ButtonCloseComingSoon").LevelStarted();
    ASSERT_EQ(run.RunScript(script.Text(), GameArgs(run, "trace.jsonl")), 0) << run.err();
    const RunTrace trace(run.Trace());

    std::vector<int> everyLevel(kLevels);
    std::iota(everyLevel.begin(), everyLevel.end(), 0);
    const auto played = trace.Events("af_level_played");
    ASSERT_EQ(played.size(), static_cast<size_t>(kLevels + 1));
    std::vector<int> playedIds = everyLevel;
    playedIds.push_back(0);
    EXPECT_EQ(Params(played, "level_id"), playedIds);
    std::vector<int> numPlayed(kLevels, 0);
    numPlayed.push_back(1);
    EXPECT_EQ(Params(played, "num_played"), numPlayed);
    const auto coins = Params(played, "num_coin");
    for (size_t i = 1; i < coins.size(); ++i) {
        EXPECT_GT(coins[i], 0) << "level index " << i;
        EXPECT_GE(coins[i], coins[i - 1]) << "level index " << i;
    }
    EXPECT_EQ(Params(trace.Events("af_level_achieved"), "level_id"), everyLevel);

    const auto results = trace.Popups("WinFailPopup");
    ASSERT_EQ(results.size(), static_cast<size_t>(kLevels));
    for (size_t i = 0; i < kLevels; ++i) {
        EXPECT_EQ(trace.CountBetween(played[i].at, played[i + 1].at, results), 1u) << "results of level index " << i;
    }
    const auto rating = trace.Popups("ratingPopup");
    ASSERT_EQ(rating.size(), 1u);
    EXPECT_GT(rating[0].at, results[5].at);
    EXPECT_LT(rating[0].at, played[6].at);

    const auto comingSoon = trace.Popups("comingSoonPopup");
    const auto comingSoonClosed = trace.Popups("comingSoonPopup", "closed");
    ASSERT_EQ(comingSoon.size(), 1u);
    ASSERT_EQ(comingSoonClosed.size(), 1u);
    EXPECT_GT(comingSoon[0].at, results[kLevels - 1].at);
    EXPECT_LT(comingSoonClosed[0].at, played[kLevels].at);
    EXPECT_GT(comingSoonClosed[0].at, played[kLevels - 1].at);

    // The skin bar reaches a skin after the wins of the level track, and
    // every fifth level from 8 starts with a skin suggestion: all declined.
    // A start's suggestion opens just before its level is reported played.
    const auto skins = trace.Popups("UISkinSuggestPopup");
    const auto& wins = GameLoopScript::kSkinUnlockWins;
    const auto& starts = GameLoopScript::kSkinSuggestStarts;
    ASSERT_EQ(skins.size(), wins.size() + starts.size());
    for (int level = 1; level < kLevels; ++level) {
        const size_t i = static_cast<size_t>(level - 1);
        const size_t expected = std::count(wins.begin(), wins.end(), level) +
                                std::count(starts.begin(), starts.end(), level + 1);
        EXPECT_EQ(trace.CountBetween(results[i].at, played[i + 1].at, skins), expected) << "after level " << level;
    }

    // Nothing else opened: no lobby, no list; the first level started with no tap.
    EXPECT_EQ(trace.PopupsOpened(),
              (std::set<std::string>{"WinFailPopup", "ratingPopup", "comingSoonPopup", "UISkinSuggestPopup"}));
    EXPECT_EQ(trace.CountBetween(0, played[0].at, trace.OfKind("input")), 0u);
}

// A returning player sees the lobby, whose play button continues where the
// last run stopped.
TEST(GameLoopRun, ProgressSurvivesARestartAndTheLobbyContinuesIt) {
    ProgramRun run;
    GameLoopScript first;
    first.Loaded().WinLevels(3).LevelStarted().Quit();
    ASSERT_EQ(run.RunScript(first.Text(), GameArgs(run, "first.jsonl")), 0) << run.err();
    const RunTrace before(run.Trace("first.jsonl"));
    const auto playedBefore = before.Events("af_level_played");
    ASSERT_EQ(playedBefore.size(), 4u);
    ASSERT_EQ(Param(playedBefore.back(), "level_id"), 3);
    const auto firstOpen = before.Events("af_level_first_achieved");
    ASSERT_FALSE(firstOpen.empty());
    EXPECT_EQ(firstOpen.front().entry["params"]["level_id"], "-1");

    GameLoopScript second;
    second.Loaded().Tap("ButtonPlayGO", 3).LevelStarted().Quit();
    // The tap fails (exit 1) unless the lobby's play button is on screen.
    ASSERT_EQ(run.RunScript(second.Text(), GameArgs(run, "second.jsonl")), 0) << run.err();
    const RunTrace after(run.Trace("second.jsonl"));
    const auto played = after.Events("af_level_played");
    ASSERT_EQ(played.size(), 1u);
    const auto tap = after.TapOn("ButtonPlayGO");
    ASSERT_TRUE(tap);
    EXPECT_GT(played[0].at, tap->at) << "a returning player is not taken into a level by itself";
    EXPECT_EQ(Param(played[0], "level_id"), 3);
    EXPECT_EQ(Param(played[0], "num_played"), 1);  // the start in the first run counted
    EXPECT_EQ(Param(played[0], "num_coin"), Param(playedBefore.back(), "num_coin"));
    // The first-open event belongs to the first start only.
    for (const Seen& e : after.Events("af_level_first_achieved")) EXPECT_NE(e.entry["params"]["level_id"], "-1");
}

// From the first level (a new player never sees the lobby at start) back to
// the list, closed to the lobby, whose settings button opens the toggles.
GameLoopScript& ToSettings(GameLoopScript& script) {
    return script.Loaded()
        .LevelStarted()
        .Tap("ButtonGamePlayBack")
        .Until("UILevelsPopup", 3)
        .Tap("buttonClose")
        .Tap("ButtonSettingGO", 3)  // after the lobby's entrance, which ignores the button
        .Until("SettingPanel", 2);
}

// Sound and vibration switched off stay off in the next run: stored, shown
// off, and in effect from the start (no click sounds, no buzz until on again).
TEST(GameLoopRun, SettingsTogglesSurviveARestart) {
    ProgramRun run;
    GameLoopScript first;
    ToSettings(first).Tap("soundItem").Tap("vibrateItem", 0.5).Tap("ButtonSettingGO", 0.5).Quit(1);
    ASSERT_EQ(run.RunScript(first.Text(), GameArgs(run, "first.jsonl")), 0) << run.err();
    const RunTrace before(run.Trace("first.jsonl"));
    EXPECT_EQ(before.Popups("SettingPanel").size(), 1u);
    EXPECT_EQ(before.Popups("SettingPanel", "closed").size(), 1u);
    EXPECT_TRUE(ProgramRun::OfKind(run.Trace("first.jsonl"), "vibrate").empty()) << "switching off does not buzz";
    EXPECT_EQ(StoredInt(run, "SoundEnable"), 0);
    EXPECT_EQ(StoredInt(run, "VibrateEnable"), 0);
    EXPECT_NE(StoredInt(run, "MusicEnable"), 0) << "music was not touched";

    // The "...Off" overlays are tappable only while shown: the script fails
    // (exit 1) unless both toggles show off. The taps switch them on again.
    GameLoopScript second;
    ToSettings(second).Tap("soundItemOff").Tap("vibrateItemOff", 0.5).Tap("ButtonSettingGO", 0.5).Quit(1);
    ASSERT_EQ(run.RunScript(second.Text(), GameArgs(run, "second.jsonl")), 0) << run.err();
    const auto entries = run.Trace("second.jsonl");
    const RunTrace after(entries);
    const auto soundOn = after.TapOn("soundItemOff");
    const auto vibrateOn = after.TapOn("vibrateItemOff");
    ASSERT_TRUE(soundOn && vibrateOn);
    size_t clicksBefore = 0, clicksAfter = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].value("kind", "") != "sound" || entries[i].value("clip", "") != "ButtonClick") continue;
        (i < soundOn->at ? clicksBefore : clicksAfter) += 1;
    }
    EXPECT_EQ(clicksBefore, 0u) << "a click sounded while sound was stored off";
    EXPECT_GE(clicksAfter, 2u);
    const auto buzz = ProgramRun::OfKind(entries, "vibrate");
    ASSERT_EQ(buzz.size(), 1u) << "switching vibration on buzzes once";
    EXPECT_EQ(buzz[0]["ms"], 90);
    EXPECT_GT(buzz[0]["t"].get<double>(), vibrateOn->entry["t"].get<double>());
    EXPECT_EQ(StoredInt(run, "SoundEnable"), 1);
    EXPECT_EQ(StoredInt(run, "VibrateEnable"), 1);
}

// Starts the program with `args`, waits for a trace line that `killAt` accepts
// and kills it with SIGKILL there. False if it ended by itself first or never
// wrote that line within a minute of wall time.
bool KillWhenTraced(const ProgramRun& run, const std::vector<std::string>& args, const std::string& trace,
                    const std::function<bool(const json&)>& killAt) {
    const pid_t pid = run.Start(args);
    if (pid < 0) return false;

    bool seen = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (!seen && std::chrono::steady_clock::now() < deadline && waitpid(pid, &status, WNOHANG) == 0) {
        std::ifstream in(trace);
        for (std::string line; !seen && std::getline(in, line);) {
            json entry = json::parse(line, nullptr, false);  // the last line may be half written
            seen = !entry.is_discarded() && killAt(entry);
        }
        if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (kill(pid, SIGKILL) != 0) return false;  // already gone
    if (waitpid(pid, &status, 0) != pid) return false;
    return seen && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Progress is flushed at each win and level start: a kill in the middle of
// level 3 loses none of it.
TEST(GameLoopRun, AKillInTheMiddleOfALevelKeepsTheFlushedProgress) {
    ProgramRun run;
    GameLoopScript first;
    first.Loaded().WinLevels(2).LevelStarted().Idle(800);
    std::vector<std::string> args{"--headless", "--script", run.Script(first.Text()), "--data-dir", run.Path("data")};
    for (const std::string& a : GameArgs(run, "killed.jsonl")) args.push_back(a);
    // Killed on the level's first idle frames, well before the idle ends.
    ASSERT_TRUE(KillWhenTraced(run, args, run.Path("killed.jsonl"), [](const json& e) {
        return e.value("event", "") == "af_level_played" && e["params"].value("level_id", "") == "2";
    })) << run.Read("stderr.txt");
    const RunTrace killed(run.Trace("killed.jsonl"));
    const auto playedBefore = killed.Events("af_level_played");
    ASSERT_EQ(playedBefore.size(), 3u);
    const int coinsAfterTwo = Param(playedBefore.back(), "num_coin");
    EXPECT_GT(coinsAfterTwo, 0);

    GameLoopScript second;
    second.Loaded().Tap("ButtonPlayGO", 3).LevelStarted().Quit();
    ASSERT_EQ(run.RunScript(second.Text(), GameArgs(run, "second.jsonl")), 0) << run.err();
    EXPECT_EQ(run.err().find("corrupt"), std::string::npos) << run.err();
    const RunTrace after(run.Trace("second.jsonl"));
    const auto played = after.Events("af_level_played");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(Param(played[0], "level_id"), 2);
    EXPECT_EQ(Param(played[0], "num_played"), 1);  // the killed attempt's start was flushed with it
    EXPECT_EQ(Param(played[0], "num_coin"), coinsAfterTwo);
    for (const auto& file : std::filesystem::directory_iterator(run / "data")) {
        EXPECT_EQ(file.path().filename().string().find("corrupt"), std::string::npos) << file.path();
    }
}

// A cell's state as the list draws it, from the colour of its face.
char CellShown(const Engine::Bitmap& image, double x, double y) {
    // Below the number or padlock, inside the face; screen y runs up, image rows down.
    const Engine::Color c = image.GetPixel(static_cast<int>(x) - 50, image.height() - static_cast<int>(y) + 40);
    if (c.g > c.r + 0.15f && c.g > c.b + 0.15f) return 'D';  // done: green
    if (c.r > c.g + 0.15f && c.g > c.b + 0.15f) return 'C';  // current: orange
    if (c.b > c.g && c.b >= c.r) return 'L';                 // locked: lilac
    return '?';
}

std::string CellsShown(const ProgramRun& run, const char* shot, double firstX, double firstY, double columnPitch,
                       double rowPitch) {
    std::string error;
    auto image = Engine::SdlRenderBackend::LoadImageFile(run.Path(shot), &error);
    if (!image) {
        ADD_FAILURE() << error;
        return {};
    }
    std::string cells;
    for (int n = 0; n < 10; ++n) {
        cells += CellShown(*image, firstX + (n % 5) * columnPitch, firstY - (n / 5) * rowPitch);
    }
    return cells;
}

// The levels list from a level: cells passed, current and locked, locked
// cells inert, passed ones playable, and scrolled to the current level.
TEST(GameLoopRun, LevelsListShowsProgressAndPlaysUnlockedLevels) {
    ProgramRun run;
    GameLoopScript script;
    script.Loaded()
        .WinLevels(3)
        .LevelStarted()
        .Tap("ButtonGamePlayBack")
        .Until("UILevelsPopup", 3)
        .Screenshot(run.Path("list-at-4.png"))
        .Tap("Level5", 0.2)  // locked: the taps also say where the cells are
        .Tap("Level6", 0.2)
        .Tap("Level10", 0.2)
        .Tap("Level2")
        .LevelStarted()
        .WinAndCollect()  // the replay of level 2 goes on to level 3, and so on
        .WinLevels(4, /*ratingAt=*/3, /*first=*/3)
        .LevelStarted()
        .Tap("ButtonGamePlayBack")
        .Until("UILevelsPopup", 3)
        .Screenshot(run.Path("list-at-7.png"))
        .Tap("Level10", 0.2)
        .Quit(1);
    ASSERT_EQ(run.RunScript(script.Text(), GameArgs(run, "trace.jsonl")), 0) << run.err();
    const RunTrace trace(run.Trace());

    const auto opened = trace.Popups("UILevelsPopup");
    const auto closed = trace.Popups("UILevelsPopup", "closed");
    ASSERT_EQ(opened.size(), 2u);
    const auto level5 = trace.TapOn("Level5"), level6 = trace.TapOn("Level6"), level10 = trace.TapOn("Level10");
    const auto level2 = trace.TapOn("Level2"), level10Later = trace.TapOn("Level10", 1);
    ASSERT_TRUE(level5 && level6 && level10 && level2 && level10Later);

    // Locked cells do nothing: the list stays open and no level starts until
    // the tap on level 2, which closes it and plays that level.
    const auto played = trace.Events("af_level_played");
    ASSERT_FALSE(closed.empty());
    EXPECT_GT(closed[0].at, level2->at);
    EXPECT_EQ(trace.CountBetween(opened[0].at, level2->at, played), 0u);
    auto next = std::find_if(played.begin(), played.end(), [&](const Seen& s) { return s.at > level2->at; });
    ASSERT_NE(next, played.end());
    EXPECT_EQ(Param(*next, "level_id"), 1);
    EXPECT_EQ(Param(*next, "num_played"), 1);
    EXPECT_EQ(Params(played, "level_id"), (std::vector<int>{0, 1, 2, 3, 1, 2, 3, 4, 5, 6}));

    // The grid from the taps: level 5 ends the first row, 6 and 10 bound the second.
    const double x6 = level6->entry["screen"][0], x10 = level10->entry["screen"][0];
    const double y5 = level5->entry["screen"][1], y10 = level10->entry["screen"][1];
    const double columnPitch = (x10 - x6) / 4, rowPitch = y5 - y10;
    ASSERT_GT(columnPitch, 0);
    ASSERT_GT(rowPitch, 0);
    EXPECT_EQ(CellsShown(run, "list-at-4.png", x6, y5, columnPitch, rowPitch), "DDDCLLLLLL");

    // At level 4 the list sits at its top; at level 7 the current cell is in the
    // second row and the list has scrolled one row of thirty down its range
    // (150 cells, 5 a row): the cells have moved up by a part of a row.
    const double shift = level10Later->entry["screen"][1].get<double>() - y10;
    EXPECT_GT(shift, 0.25 * rowPitch);
    EXPECT_LT(shift, rowPitch);
    EXPECT_DOUBLE_EQ(level10Later->entry["screen"][0].get<double>(), x10);
    EXPECT_EQ(CellsShown(run, "list-at-7.png", x6, y5 + shift, columnPitch, rowPitch), "DDDDDDCLLL");
}

}  // namespace
