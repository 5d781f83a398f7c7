/*
 * Checks when a navigation held behind an interstitial runs, and that it runs once. Pass asks
 * ads.isDue first and, if an ad is due, calls ads.show, which reports back through OnAdShown or
 * OnAdHidden. The fixture answers both from plain flags and writes actions and ad requests to
 * `log`, so a test sets the flags, calls Pass and compares the log. Order in the log is part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/InterstitialGate.h"

namespace {

using Halvex::Plink::InterstitialGate;
using Halvex::Plink::Navigation;

// A gate over a fake ad answer: `due` says whether an ad is due, `shows`
// whether a requested one comes up. Every action and ad request is logged.
class Gate : public ::testing::Test {
protected:
    void SetUp() override {
        gate.ads.isDue = [this](Navigation pending) {
            // Records which navigation was already waiting when the gate asked, NoWhere if none
            // was.
            asked.push_back(pending);
            return due;
        };
        gate.ads.show = [this](Navigation value) {
            log.push_back("ad " + std::string(NavigationName(value)));
            // Comes before any OnAdShown, imitating an ad that reports itself closed without ever
            // having opened, while Pass is still running.
            if (hiddenWhileRefusing) gate.OnAdHidden();
            if (shows) gate.OnAdShown();
        };
        gate.ads.counted = [this] { log.push_back("counted"); };
        for (Navigation value : {Navigation::StartGame, Navigation::NextLevel}) {
            const std::string name(NavigationName(value));
            // The name is captured by value because the actions run long after this loop's local
            // is gone.
            gate.SetRoute(value, {[this, name] { log.push_back(name + " now"); },
                                  [this, name] { log.push_back(name + " after ad"); }});
        }
    }

    InterstitialGate gate;
    bool due = false;
    bool shows = false;
    bool hiddenWhileRefusing = false;
    std::vector<Navigation> asked;
    std::vector<std::string> log;
};

TEST_F(Gate, WithNoAdDueTheRouteRunsAtOnce) {
    gate.Pass(Navigation::StartGame);
    EXPECT_EQ(log, std::vector<std::string>{"StartGame now"});
    EXPECT_EQ(gate.Waiting(), Navigation::NoWhere);
    gate.OnAdHidden();  // a rewarded ad's hidden event: nothing was waiting
    EXPECT_EQ(log, std::vector<std::string>{"StartGame now"});
}

TEST_F(Gate, AShownAdHoldsTheNavigationUntilItIsHiddenAndThenRunsTheAfterAdActionOnce) {
    due = shows = true;
    gate.Pass(Navigation::NextLevel);
    EXPECT_EQ(log, std::vector<std::string>{"ad NextLevel"});
    EXPECT_EQ(gate.Waiting(), Navigation::NextLevel);
    gate.OnAdHidden();
    EXPECT_EQ(log, (std::vector<std::string>{"ad NextLevel", "NextLevel after ad", "counted"}));
    EXPECT_EQ(gate.Waiting(), Navigation::NoWhere);
    gate.OnAdHidden();
    EXPECT_EQ(log.size(), 3u) << "a second hidden event runs nothing";
}

TEST_F(Gate, AnAdThatRefusesToShowRunsTheNavigationAtOnce) {
    due = true;
    gate.Pass(Navigation::StartGame);
    EXPECT_EQ(log, (std::vector<std::string>{"ad StartGame", "StartGame now"}));
    EXPECT_EQ(gate.Waiting(), Navigation::NoWhere);
}

TEST_F(Gate, AnAdThatSaysHiddenWhileRefusingRunsTheNavigationOnlyOnce) {
    due = true;
    hiddenWhileRefusing = true;
    gate.Pass(Navigation::StartGame);
    // The hidden event inside show already used up the waiting navigation, so Pass must not add
    // "StartGame now" once show returns, even though no ad came up.
    EXPECT_EQ(log, (std::vector<std::string>{"ad StartGame", "StartGame after ad", "counted"}));
}

TEST_F(Gate, WhileOneNavigationWaitsTheNextIsAskedWithItAndACallersOwnActionRunsInPlaceOfTheRoutes) {
    due = shows = true;
    gate.Pass(Navigation::NextLevel);
    due = false;  // the flow says no second ad while one is pending
    gate.Pass(Navigation::StartGame, [this] { log.push_back("own"); });
    // The first Pass found nothing waiting; the second was asked while NextLevel waited, and its
    // own action left that wait untouched.
    EXPECT_EQ(asked, (std::vector<Navigation>{Navigation::NoWhere, Navigation::NextLevel}));
    EXPECT_EQ(log, (std::vector<std::string>{"ad NextLevel", "own"}));
    EXPECT_EQ(gate.Waiting(), Navigation::NextLevel);
    gate.Forget();
    gate.OnAdHidden();
    EXPECT_EQ(log.size(), 2u) << "a forgotten navigation never runs";
}

}  // namespace
