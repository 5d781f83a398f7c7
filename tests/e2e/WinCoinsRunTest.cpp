#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "tests/e2e/GameLoopScript.h"
#include "tests/e2e/ProgramRun.h"

namespace {

using E2e::GameLoopScript;
using E2e::ProgramRun;
using nlohmann::json;

std::vector<std::string> CoinsGameArgs(const ProgramRun& run, std::string_view trace) {
    return {"--game", "--trace", run.Path(trace), "--max-seconds", "300"};
}

int SavedCount(const ProgramRun& run, const char* key) {
    const Engine::KeyValueStore store(run / "data" / "save.db");
    return store.GetInt(key, 0);
}

// The coins paid in a run, by the attribution reports of earned currency.
int CoinsEarned(const std::vector<json>& trace) {
    int coins = 0;
    for (const json& e : trace) {
        if (e.value("event", "") == "af_currency_earn") coins += std::stoi(e["params"].value("item_value", "0"));
    }
    return coins;
}

// Level 1 won on a fresh install, up to the results popup showing its coins.
GameLoopScript& ToResults(GameLoopScript& script) {
    script.Loaded().LevelStarted().Add({{"wait", 1.5}, {"solve", true}});
    return script.Until("WinFailPopup", 30);
}

// Starts the program and kills it with SIGKILL once the trace shows the
// results popup open. False if it never got there within a minute.
bool KillOnResults(const ProgramRun& run, const std::string& script, const std::string& trace) {
    std::vector<std::string> args{"--headless", "--script", run.Script(script), "--data-dir", run.Path("data")};
    for (const std::string& a : CoinsGameArgs(run, trace)) args.push_back(a);
    const pid_t pid = run.Start(args);
    if (pid < 0) return false;
    bool seen = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (!seen && std::chrono::steady_clock::now() < deadline && waitpid(pid, &status, WNOHANG) == 0) {
        std::ifstream in(run.Path(trace));
        for (std::string line; !seen && std::getline(in, line);) {
            json e = json::parse(line, nullptr, false);  // the last line may be half written
            seen = !e.is_discarded() && e.value("kind", "") == "popup" && e.value("name", "") == "WinFailPopup" &&
                   e.value("state", "") == "open";
        }
        if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (kill(pid, SIGKILL) != 0) return false;
    return waitpid(pid, &status, 0) == pid && seen && WIFSIGNALED(status);
}

// How the player leaves the results of a first win.
enum class Exit { GetCoins, LevelsList, BackKey, Quit, Kill };

struct ExitCase {
    const char* name;
    Exit exit;
    bool paidInTheRun;  // else at the next start
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class WinCoinsRun : public ::testing::TestWithParam<ExitCase> {};

// Level 1's first win shows "+6"; whichever way out, the next start finds
// them paid exactly once, and nothing is left kept.
TEST_P(WinCoinsRun, TheCoinsShownArePaidOnceWhicheverWayThePlayerLeaves) {
    constexpr int kShown = 6;
    const ExitCase c = GetParam();
    ProgramRun run;
    GameLoopScript first;
    ToResults(first);
    switch (c.exit) {
        case Exit::GetCoins: first.Tap("transGetNormalCoinButton", 1.5).Quit(1); break;
        case Exit::LevelsList: first.Tap("buttonLevelList", 1.5).Until("UILevelsPopup", 3).Quit(1); break;
        case Exit::BackKey: first.Add({{"wait", 1.5}, {"key", "Escape"}}).Until("UILevelsPopup", 3).Quit(1); break;
        case Exit::Quit: first.Quit(0.5); break;
        case Exit::Kill: first.Idle(600); break;
    }
    if (c.exit == Exit::Kill) {
        ASSERT_TRUE(KillOnResults(run, first.Text(), "first.jsonl")) << run.Read("stderr.txt");
    } else {
        ASSERT_EQ(run.RunScript(first.Text(), CoinsGameArgs(run, "first.jsonl")), 0) << run.err();
        EXPECT_EQ(CoinsEarned(run.Trace("first.jsonl")), c.paidInTheRun ? kShown : 0);
    }
    EXPECT_EQ(SavedCount(run, "UnpaidWinCoins"), c.paidInTheRun ? 0 : kShown);

    GameLoopScript second;
    second.Loaded().Quit(1);
    ASSERT_EQ(run.RunScript(second.Text(), CoinsGameArgs(run, "second.jsonl")), 0) << run.err();
    EXPECT_EQ(CoinsEarned(run.Trace("second.jsonl")), c.paidInTheRun ? 0 : kShown);
    EXPECT_EQ(SavedCount(run, "CoinNum"), kShown);
    EXPECT_EQ(SavedCount(run, "UnpaidWinCoins"), 0);
    EXPECT_EQ(SavedCount(run, "WinLevelKey1"), 1) << "the win itself is kept with its coins";
}

INSTANTIATE_TEST_SUITE_P(Exits, WinCoinsRun,
                         ::testing::Values(ExitCase{"GetCoins", Exit::GetCoins, true},
                                           ExitCase{"LevelsList", Exit::LevelsList, true},
                                           ExitCase{"BackKey", Exit::BackKey, true},
                                           ExitCase{"Quit", Exit::Quit, false}, ExitCase{"Kill", Exit::Kill, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
