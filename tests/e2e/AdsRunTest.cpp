/*
 * Runs the whole game program with scripted play and checks its ads from outside, by exit code,
 * error output and the JSON trace it writes. Each test puts together a GameLoopScript, starts it
 * through ProgramRun with the arguments from AdsGameArgs and checks the exit code; the helpers
 * ahead of the tests then narrow the trace by kind and name. The exit code comes first, since a
 * failed run would make the trace checks meaningless.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/GameLoopScript.h"
#include "tests/e2e/ProgramRun.h"

namespace {

using E2e::GameLoopScript;
using E2e::ProgramRun;
using nlohmann::json;

std::vector<std::string> AdsGameArgs(const ProgramRun& run, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--game", "--trace", run.Path("trace.jsonl"), "--max-seconds", "600"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// An entry without the key reads as empty text and so is passed over, which lets entries of all
// shapes be searched; a key holding something other than text would throw.
bool Is(const json& e, std::string_view key, std::string_view value) { return e.value(key, "") == value; }

// The entries with `key` == `value`, in order.
std::vector<json> Where(const std::vector<json>& trace, std::string_view key, std::string_view value) {
    std::vector<json> found;
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(found), [&](const json& e) { return Is(e, key, value); });
    return found;
}

// The "ad" entries named `what`.
std::vector<json> Ads(const std::vector<json>& trace, std::string_view what) {
    std::vector<json> found;
    for (const json& e : Where(trace, "kind", "ad")) {
        if (Is(e, "ad", what)) found.push_back(e);
    }
    return found;
}

std::vector<json> Bus(const std::vector<json>& trace, std::string_view name) {
    std::vector<json> found;
    for (const json& e : Where(trace, "kind", "bus")) {
        if (Is(e, "name", name)) found.push_back(e);
    }
    return found;
}

// -1 stands for no such entry; reading front() of an empty vector would be undefined.
double TimeOfFirst(const std::vector<json>& entries) { return entries.empty() ? -1.0 : entries.front()["t"].get<double>(); }

int PopupOpens(const std::vector<json>& trace, std::string_view name) {
    int opens = 0;
    for (const json& e : Where(trace, "kind", "popup")) opens += Is(e, "name", name) && Is(e, "state", "open");
    return opens;
}

TEST(AdsRun, WithFillHintAndSkipEachPlayARewardedAdAndGrantTheirReward) {
    ProgramRun run;
    GameLoopScript script;
    script.Loaded().LevelStarted().Tap("ButtonHint", 1.5).Until("OnRewardedAdsHintEvent", 10);
    // The hint ad's dismissal is awaited before the second tap, so the two ads can't overlap and
    // shows[0] below is the hint's.
    script.Until("OnRewardedDismissedEvent", 2).Tap("ButtonSkipLevel", 1.5).Until("OnRewardedAdsSkipEvent", 10);
    script.LevelStarted().Quit();
    ASSERT_EQ(run.RunScript(script.Text(), AdsGameArgs(run, {"--log"})), 0) << run.err();
    const auto trace = run.Trace();

    const auto shows = Ads(trace, "ShowRewardedVideoAd");
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0]["placement"], "ShowHint");
    EXPECT_EQ(shows[1]["placement"], "SkipLevel");
    EXPECT_TRUE(shows[0]["shown"] && shows[1]["shown"]);
    // The reward comes at the end of the ad's countdown, and each ad closes once.
    EXPECT_NEAR(TimeOfFirst(Bus(trace, "OnRewardedAdsHintEvent")) - shows[0]["t"].get<double>(), 5.0, 0.2);
    EXPECT_EQ(Bus(trace, "FullscreenAdsShownEvent").size(), 2u);
    EXPECT_EQ(Bus(trace, "FullscreenAdsHiddenEvent").size(), 2u);
    EXPECT_FALSE(Where(trace, "hint", "Show").empty());
    EXPECT_EQ(Where(trace, "event", "af_level_skip").size(), 1u);
    EXPECT_EQ(PopupOpens(trace, "noAdsPopup"), 0);

    // The account's key and unit ids and the advertising id never reach the trace or the log.
    const json account = json::parse(std::ifstream(std::string(WHISKERBY_CONTENT_DIR) + "/ads.json"));
    // Searched as raw text, not entry by entry, so a hit in any field or name counts.
    const std::string traceText = run.Read("trace.jsonl");
    for (const std::string& secret : {account["sdkKey"].get<std::string>(), account["interstitialUnit"].get<std::string>(),
                                      account["rewardedUnit"].get<std::string>(), account["bannerUnit"].get<std::string>(),
                                      account["appOpenUnits"][0].get<std::string>(),
                                      std::string("5f0c9a7e-3b1d-4e62-9a8f-2c7d41b0e9a3")}) {
        EXPECT_EQ(traceText.find(secret), std::string::npos) << secret;
        EXPECT_EQ(run.err().find(secret), std::string::npos) << secret;
    }
}

TEST(AdsRun, TheMultiplierClaimPaysTheMultipliedCoinsAfterItsAd) {
    ProgramRun run;
    GameLoopScript script;
    script.Loaded().LevelStarted().Add({{"wait", 1.5}, {"solve", true}});
    script.Until("WinFailPopup", 30).Tap("buttonClaim", 1.5).Until("OnRewardedAdsWinMultiplyCoinEvent", 10).Quit(3);
    ASSERT_EQ(run.RunScript(script.Text(), AdsGameArgs(run)), 0) << run.err();
    const auto trace = run.Trace();
    const auto shows = Ads(trace, "ShowRewardedVideoAd");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["placement"], "WinMultiplyCoin");
    int normal = 0;
    for (const json& e : Where(trace, "key", "UnpaidWinCoins")) normal = std::max(normal, e["value"].get<int>());
    int earned = 0;
    for (const json& e : Where(trace, "event", "af_currency_earn")) earned += std::stoi(e["params"].value("item_value", "0"));
    // Guards the remainder below against division by zero.
    ASSERT_GT(normal, 0);
    // The multiplier isn't fixed here: with 50 normal coins, 150 earned passes as three times the
    // win, 50 fails as not multiplied and 120 fails since it is no whole multiple.
    EXPECT_GE(earned, 2 * normal);
    EXPECT_EQ(earned % normal, 0);
}

TEST(AdsRun, WithoutFillEveryRewardedButtonShowsTheNoticeAndReArms) {
    ProgramRun run;
    GameLoopScript script;
    script.Add({{"ads", {{"fill", false}}}}).Loaded().LevelStarted();
    script.Tap("ButtonSkipLevel", 1.5).Until("noAdsPopup", 3);
    // The notice goes after 3 s; the press was undone 2 s after it, so the button answers again.
    script.Tap("ButtonSkipLevel", 3.5).Tap("ButtonHint", 3.5).Quit(3.5);
    ASSERT_EQ(run.RunScript(script.Text(), AdsGameArgs(run)), 0) << run.err();
    const auto trace = run.Trace();
    // One notice for each of the three taps: skip, skip again, and hint.
    EXPECT_EQ(PopupOpens(trace, "noAdsPopup"), 3);
    for (const json& show : Ads(trace, "ShowRewardedVideoAd")) EXPECT_FALSE(show["shown"]) << show;
    EXPECT_TRUE(Bus(trace, "OnRewardedAdsSkipEvent").empty());
    EXPECT_TRUE(Where(trace, "event", "af_level_skip").empty());
}

TEST(AdsRun, InTheWindowTheAdWaitsForItsCloseButtonWhichComesWithTheEndOfTheCountdown) {
    ProgramRun run;
    GameLoopScript script;
    script.Add({{"ads", {{"autoClose", false}}}}).Loaded().LevelStarted().Tap("ButtonSkipLevel", 1.5);
    script.Until("OnRewardedAdsSkipEvent", 6).Tap("AdCloseButton", 0.5).Until("OnRewardedDismissedEvent", 1).Quit();
    ASSERT_EQ(run.RunScript(script.Text(), AdsGameArgs(run)), 0) << run.err();

    ProgramRun early;
    GameLoopScript tooSoon;
    // Two seconds is well inside the countdown of about five, so the button isn't there yet and
    // the script fails with exit code 1.
    tooSoon.Loaded().LevelStarted().Tap("ButtonSkipLevel", 1.5).Tap("AdCloseButton", 2.0);
    EXPECT_EQ(early.RunScript(tooSoon.Text(), AdsGameArgs(early)), 1);
    EXPECT_NE(early.err().find("\"AdCloseButton\" is not shown"), std::string::npos) << early.err();
}

TEST(AdsRun, ADisplayFailureGrantsNothing) {
    ProgramRun run;
    GameLoopScript script;
    script.Add({{"ads", {{"displayFails", true}}}}).Loaded().LevelStarted();
    script.Tap("ButtonSkipLevel", 1.5).Until("OnRewardedShowFailEvent", 3).Quit(3);
    ASSERT_EQ(run.RunScript(script.Text(), AdsGameArgs(run)), 0) << run.err();
    const auto trace = run.Trace();
    EXPECT_TRUE(Bus(trace, "OnRewardedAdsSkipEvent").empty());
    EXPECT_TRUE(Where(trace, "event", "af_level_skip").empty());
    // The hidden event is expected once though no ad came up, so a failed show still gets its
    // closing event.
    EXPECT_EQ(Bus(trace, "FullscreenAdsHiddenEvent").size(), 1u);
}

TEST(AdsRun, InterstitialsWaitForHalfAMinuteOfPlayThenComeAtMostEveryFifteenSeconds) {
    ProgramRun run;
    GameLoopScript script;
    script.Loaded().WinLevels(4).LevelStarted().Quit();
    ASSERT_EQ(run.RunScript(script.Text(), AdsGameArgs(run)), 0) << run.err();
    const auto trace = run.Trace();
    std::vector<double> shown;
    for (const json& e : Ads(trace, "ShowInterstitialAd")) {
        // A request that showed nothing is traced with shown false and doesn't count for the
        // spacing.
        if (e["shown"]) shown.push_back(e["t"]);
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_GE(shown.front(), 25.0);  // seconds of the run
    // Each ad is measured against the one before: shown at 40, 56 and 70 fails at 70, only 14
    // seconds after 56.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i] - shown[i - 1], 15.0) << i;
    EXPECT_EQ(Bus(trace, "IntersShowCompletedEvent").size(), shown.size());
}

// A run that leaves the game for `away` seconds (and moves the clock by
// `clock` while away) and comes back once.
std::string AwayScript(double away, double clock = 0.0) {
    GameLoopScript script;
    script.Loaded().LevelStarted().Add({{"wait", 1.0}, {"app", "background"}});
    // The clock moves after the game has gone to the background, so the jump counts as time away.
    // Zero adds no step.
    if (clock != 0.0) script.Add({{"clock", clock}});
    // The 7 seconds before quitting outlast a 5 second ad, so its dismissal gets into the trace.
    return script.Add({{"wait", away}, {"app", "foreground"}}).Quit(7.0).Text();
}

TEST(AdsRun, AReturnFromTheBackgroundShowsAnAppOpenAdOnlyAfterTenSeconds) {
    struct Case {
        double away;
        double clock;
        int shows;
        bool expired;
    };
    // 11 s away shows an ad and 9 s doesn't, either side of the ten second limit. In the third
    // case the clock jumps 4 * 3600 = 14400 s, far past that limit, and still nothing is shown
    // because the ad has expired.
    const Case cases[] = {{11.0, 0.0, 1, false}, {9.0, 0.0, 0, false}, {1.0, 4 * 3600.0, 0, true}};
    for (const Case& c : cases) {
        ProgramRun run;
        ASSERT_EQ(run.RunScript(AwayScript(c.away, c.clock), AdsGameArgs(run)), 0) << run.err();
        const auto trace = run.Trace();
        EXPECT_EQ(Ads(trace, "Show").size(), static_cast<size_t>(c.shows)) << c.away;
        EXPECT_EQ(Bus(trace, "AppOpenAdDismissedEvent").size(), static_cast<size_t>(c.shows)) << c.away;
        // A four-hour-old ad is replaced before anything is shown.
        EXPECT_EQ(Ads(trace, "Expired").size(), c.expired ? 1u : 0u) << c.away;
        if (c.expired) {
            const double expired = TimeOfFirst(Ads(trace, "Expired"));
            // The last load must not come before the expiry; the 1e-9 lets both have the same
            // time.
            EXPECT_GT(Ads(trace, "Load").back()["t"].get<double>(), expired - 1e-9);
        }
        EXPECT_TRUE(Bus(trace, "ForceStopGameLoading").empty());  // loading was over long before
    }
}

TEST(AdsRun, AColdStartAppOpenAdCoversLoadingAndEndsItWhenDismissed) {
    ProgramRun run;
    // The first start counts no app open; a return from the background does.
    ASSERT_EQ(run.RunScript(AwayScript(1.0), AdsGameArgs(run)), 0) << run.err();
    // Started from the same `run`, so this launch builds on the app open counted by the first.
    GameLoopScript cold;
    cold.Loaded().Quit();
    ASSERT_EQ(run.RunScript(cold.Text(), AdsGameArgs(run)), 0) << run.err();
    const auto trace = run.Trace();
    const auto decisions = Ads(trace, "AppOpenDecision");
    ASSERT_EQ(decisions.size(), 1u);
    EXPECT_EQ(decisions[0]["mode"], "CoolStarts");
    EXPECT_TRUE(decisions[0]["show"]);
    const double dismissed = TimeOfFirst(Bus(trace, "ForceStopGameLoading"));
    const double loaded = TimeOfFirst(Bus(trace, "StartGamePlayEvent"));
    // Rules out the -1 that TimeOfFirst gives for a missing event, which could pass the next
    // check.
    ASSERT_GT(dismissed, 0.0);
    EXPECT_LT(dismissed, loaded);
    // Without the ad, loading takes its full minimum time (the first run's).
    ProgramRun plain;
    // A ProgramRun of its own has no earlier app open, so no ad cuts its loading short.
    ASSERT_EQ(plain.RunScript(GameLoopScript().Loaded().Quit().Text(), AdsGameArgs(plain)), 0) << plain.err();
    EXPECT_LT(loaded, TimeOfFirst(Bus(plain.Trace(), "StartGamePlayEvent")));
}

TEST(AdsRun, AnotherSettingsFileChangesTheNetworkAndABadOneIsRefused) {
    ProgramRun run;
    const std::string good = run.Path("no-fill.json");
    json settings = json::parse(std::ifstream(std::string(WHISKERBY_CONTENT_DIR) + "/ads.json"));
    settings["fill"] = false;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the program reads it.
    std::ofstream(good) << settings.dump();
    GameLoopScript script;
    script.Loaded().LevelStarted().Tap("ButtonSkipLevel", 1.5).Until("noAdsPopup", 3).Quit();
    ASSERT_EQ(run.RunScript(script.Text(), AdsGameArgs(run, {"--ads", good})), 0) << run.err();

    const std::string bad = run.Path("bad.json");
    std::ofstream(bad) << R"({"fill": "often"})";
    // A settings file with a wrong type ends the run with 2, not the 1 of a failed script.
    EXPECT_EQ(run.RunScript(GameLoopScript().Quit().Text(), AdsGameArgs(run, {"--ads", bad})), 2);
    EXPECT_NE(run.err().find("\"fill\" must be"), std::string::npos) << run.err();
}

TEST(AdsRun, AFillRateDrawsFromTheSeededSourceSoASeedReplaysTheSameAds) {
    GameLoopScript script;
    // A rate of 0.5 leaves each load to a draw, and loads of 0.2 s fit several into the run, so
    // both outcomes can turn up.
    script.Add({{"ads", {{"fill", 0.5}, {"loadSeconds", 0.2}}}}).Loaded().LevelStarted();
    script.Tap("ButtonSkipLevel", 30).Quit(8);
    auto adsOf = [&](ProgramRun& run) {
        // EXPECT, not ASSERT: ASSERT returns without a value, which doesn't compile in a lambda
        // that returns one.
        EXPECT_EQ(run.RunScript(script.Text(), AdsGameArgs(run, {"--seed", "7"})), 0) << run.err();
        std::vector<json> ads = Where(run.Trace(), "kind", "ad");
        return ads;
    };
    ProgramRun first, second;
    const auto ads = adsOf(first);
    // Both outcomes have to occur, or equal traces would say nothing about the draws.
    EXPECT_FALSE(Ads(ads, "Loaded").empty());
    EXPECT_FALSE(Ads(ads, "LoadFailed").empty());
    // Whole entries are compared, times included, so the second run must match in order and timing
    // too.
    EXPECT_EQ(ads, adsOf(second));
}

}  // namespace
