/*
 * Checks what the game reports to attribution and analytics and how the services are started.
 * Calls go through global clients into an in-memory trace, whose entries are then compared with
 * the expected names and parameters. A second fixture adds a world and an app manager for the
 * start-up path: the dependency check answers on a later frame, and its outcome decides whether
 * analytics is turned on and whether the app is told that the services are ready. Clients, trace
 * and current level are global, so the fixtures set them up and put them back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Trace.h"
#include "game/data/GameData.h"
#include "game/flow/AppManager.h"
#include "game/services/GameAnalytics.h"
#include "game/services/ServicesGateway.h"
#include "sdk/LocalServicesBootstrap.h"
#include "sdk/TraceAnalyticsClient.h"
#include "tests/support/StandInServices.h"

namespace {

using Halvex::Analytics::GameAnalytics;
using Halvex::Analytics::ServicesGateway;
using Halvex::Plink::GameData;
using Json = nlohmann::ordered_json;

class Analytics : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Trace::Clear();
        Engine::Trace::OpenInMemory();
        // Level data is shared by the whole process; keeping the value lets a test set any level
        // without affecting those that follow.
        savedCurrent = GameData::levelData.Current;
    }
    void TearDown() override {
        GameData::levelData.Current = savedCurrent;
        TestSupport::UseStandInServices();
        Engine::Trace::Close();
        Engine::Trace::Clear();
    }
    // Picks out one kind of entry, in the order recorded. The entries are copies, so they stay
    // valid when the trace is cleared for the next case.
    static std::vector<Json> Entries(std::string_view kind) {
        std::vector<Json> found;
        for (const Json& entry : Engine::Trace::Entries()) {
            if (entry.value("kind", "") == kind) found.push_back(entry);
        }
        return found;
    }
    int savedCurrent = 0;
};

// One row of the table below: the call to make, and the event name and parameters it should leave
// in the trace.
struct AttributionCase {
    std::function<void()> send;
    std::string event;
    // The ordered JSON type keeps the keys as written here, which is what makes the order part of
    // the comparison.
    Json params;  // in sending order
};

// Names and parameter order are what the attribution dashboards key on.
TEST_F(Analytics, EachAttributionEventSendsItsNameAndTextParametersInOrder) {
    GameData::levelData.Current = 4;  // the fifth level: ad-funnel events say 5
    // The ad events take no level argument and read the current one, which counts from 0, so 4 is
    // reported as 5. The other events send the level they are given, even -1, with nothing added.
    const Json funnel = {{"level_id", "5"}};
    const std::vector<AttributionCase> cases = {
        {[] { GameAnalytics::SendLevelStartPlayToAttribution(4, 0, 120); }, "af_level_played",
         {{"level_id", "4"}, {"num_played", "0"}, {"num_coin", "120"}}},
        {[] { GameAnalytics::SendLevelCompletionToAttribution(4, 2, "12.50"); }, "af_level_achieved",
         {{"level_id", "4"}, {"num_played", "2"}, {"time_played", "12.50"}}},
        {[] { GameAnalytics::SendLevelFailToAttribution(4, 1, "3.00"); }, "af_level_failed",
         {{"level_id", "4"}, {"num_played", "1"}, {"time_played", "3.00"}}},
        {[] { GameAnalytics::SendLevelResetToAttribution(4, 3); }, "af_level_reset",
         {{"level_id", "4"}, {"num_played", "3"}}},
        {[] { GameAnalytics::SendLevelFirstWinToAttribution(-1); }, "af_level_first_achieved", {{"level_id", "-1"}}},
        {[] { GameAnalytics::SendLevelSkipToAttribution(5, 1); }, "af_level_skip", {{"level_id", "5"}, {"num_played", "1"}}},
        {[] { GameAnalytics::SendUseHintToAttribution(4, 2); }, "af_use_hint", {{"level_id", "4"}, {"num_played", "2"}}},
        {[] { GameAnalytics::SendEarnVirtualCurrencyToAttribution("level_win_free", 25); }, "af_currency_earn",
         {{"item_name", "level_win_free"}, {"item_value", "25"}}},
        {[] { GameAnalytics::SendSpendVirtualCurrencyToAttribution("purchase_skin", -300); }, "af_currency_spend",
         {{"item_name", "purchase_skin"}, {"item_value", "-300"}}},
        {GameAnalytics::SendIntersAdEligibleToAttribution, "af_inters_logicgame", funnel},
        {GameAnalytics::SendIntersEventWithGoodNetStatusToAttribution, "af_inters_good_network", funnel},
        {GameAnalytics::SendIntersApiCalledToAttribution, "af_inters_api_called", funnel},
        {GameAnalytics::SendIntersAdDisplayedToAttribution, "af_inters_displayed", funnel},
        {GameAnalytics::SendIntersLoadedToAttribution, "af_inters_successfullyloaded", funnel},
        {GameAnalytics::SendRewardedCalledToAttribution, "af_rewarded_logicgame", funnel},
        {GameAnalytics::SendRewardedAdDisplayedToAttribution, "af_rewarded_displayed", funnel},
        {GameAnalytics::SendRewardedLoadedToAttribution, "af_rewarded_successfullyloaded", funnel},
        {GameAnalytics::SendBannerDisplayedToAttribution, "af_banner_displayed", funnel},
    };
    for (const AttributionCase& c : cases) {
        // Clearing before each call means that exactly one entry has to be there afterwards, so an
        // event sent twice fails as well as one not sent.
        Engine::Trace::Clear();
        c.send();
        const std::vector<Json> sent = Entries("attribution");
        ASSERT_EQ(sent.size(), 1u) << c.event;
        EXPECT_EQ(sent[0]["event"], c.event);
        // Comparing the text catches a changed order and a number sent where text is expected,
        // such as 120 for "120".
        EXPECT_EQ(sent[0]["params"].dump(), c.params.dump()) << c.event;
    }
}

TEST(AnalyticsPlayTime, TwoDecimalsAndGroupingFromAThousandSeconds) {
    // Rounding comes before grouping, so 999.999 becomes 1,000.00 with its comma. A value that
    // rounds to zero loses its minus sign, as -0.001 shows, and NaN is written as 0.00.
    const std::vector<std::pair<double, std::string>> cases = {
        {12.5, "12.50"}, {0.0, "0.00"}, {999.999, "1,000.00"}, {1234.567, "1,234.57"},
        {1234567.0, "1,234,567.00"}, {-2.5, "-2.50"}, {-0.001, "0.00"}, {std::nan(""), "0.00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(GameAnalytics::FormatN2(seconds), text) << seconds;
}

TEST_F(Analytics, AMediatedImpressionLogsSevenParametersInUsDollars) {
    Sdk::TraceAnalyticsClient client;
    // No attribution client is given, since an impression is reported to analytics alone.
    GameAnalytics::UseClients(nullptr, &client);
    const Sdk::AdInfo info{"NetworkA", "unit-7", "REWARDED", 0.0012, "Hint"};
    GameAnalytics::LogAdImpressionEvent(info);
    // The event is dropped and not held back: after collection is enabled below, the same call
    // leaves one entry, not two.
    EXPECT_TRUE(Entries("analytics").empty()) << "nothing is logged before collection is enabled";

    client.SetAnalyticsCollectionEnabled(true);
    client.SetUserId("device-1");
    GameAnalytics::LogAdImpressionEvent(info);
    const std::vector<Json> logged = Entries("analytics");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["event"], "ad_impression");
    EXPECT_EQ(logged[0]["user"], "device-1");
    // Platform and currency are fixed, and the other five come from the AdInfo. The value stays a
    // number here, unlike in the attribution events, where every parameter is text.
    const Json expected = {{"ad_platform", "AppLovin"}, {"ad_source", "NetworkA"}, {"ad_unit_name", "unit-7"},
                           {"ad_format", "REWARDED"},   {"value", 0.0012},         {"currency", "USD"},
                           {"placement", "Hint"}};
    EXPECT_EQ(logged[0]["params"].dump(), expected.dump());
}

// Starting the services needs a running app: its manager hears whether they came up.
class ServicesStart : public Analytics {
protected:
    void SetUp() override {
        Analytics::SetUp();
        // The world comes first, so that the game object and its manager are created in it.
        world = std::make_unique<Engine::World>();
        app = Engine::GameObject::Create("AppManager")->AddComponent<Halvex::Plink::AppManager>();
        GameAnalytics::UseClients(nullptr, &client);
    }
    void TearDown() override {
        // The world goes, with the app in it, before the base replaces the clients and closes the
        // trace.
        world.reset();
        Analytics::TearDown();
    }
    std::unique_ptr<Engine::World> world;
    Halvex::Plink::AppManager* app = nullptr;
    // A member and not a local of the test, so that it is still alive when TearDown takes it out
    // of use.
    Sdk::TraceAnalyticsClient client;
};

TEST_F(ServicesStart, AvailableDependenciesTurnOnAnalyticsForThisDeviceOnTheNextFrame) {
    Sdk::LocalServicesBootstrap bootstrap;
    ServicesGateway::UseBootstrap(&bootstrap);
    // The first argument also sets how much the bootstrap logs: true gives Error here, and false
    // gives Debug in the test of missing dependencies.
    ServicesGateway::InitializeServices(true, &Halvex::Plink::AppManager::MarkServicesReady);
    EXPECT_EQ(bootstrap.logLevel(), Sdk::ServicesBootstrap::LogLevel::Error);
    EXPECT_FALSE(client.collectionEnabled()) << "the check answers asynchronously";
    // One frame is enough for the answer to arrive; collection, the user id and the ready flag all
    // follow from it.
    world->TickFrames(1);
    EXPECT_TRUE(client.collectionEnabled());
    EXPECT_EQ(client.userId(), ServicesGateway::deviceUniqueIdentifier());
    EXPECT_FALSE(client.userId().empty());
    EXPECT_TRUE(app->ServicesAreReady);
}

TEST_F(ServicesStart, WithoutServicesChosenByTheProgramNothingIsSentAndTheServicesAreNotReady) {
    GameAnalytics::UseClients(nullptr, nullptr);
    ServicesGateway::UseBootstrap(nullptr);
    // Set to true beforehand, so that finding it false proves the callback ran with a negative
    // answer rather than not at all.
    app->ServicesAreReady = true;
    ServicesGateway::InitializeServices(true, &Halvex::Plink::AppManager::MarkServicesReady);
    // No frame is ticked before this check: without a bootstrap there is nothing to wait for, and
    // the answer comes within the call.
    EXPECT_FALSE(app->ServicesAreReady);
    // With both clients null these calls have to do nothing and return.
    GameAnalytics::SendLevelStartPlayToAttribution(3, 1, 10);
    GameAnalytics::LogAdImpressionEvent(Sdk::AdInfo{"NetworkA", "unit-7", "REWARDED", 0.0012, "Hint"});
    EXPECT_TRUE(Entries("attribution").empty());
    EXPECT_TRUE(Entries("analytics").empty());
}

TEST_F(ServicesStart, MissingDependenciesLeaveAnalyticsOffAndTheServicesNotReady) {
    // The bootstrap is told which status to report, which stands in for a device that lacks what
    // the services need.
    Sdk::LocalServicesBootstrap bootstrap(Sdk::ServicesBootstrap::DependencyStatus::UnavailableMissing);
    ServicesGateway::UseBootstrap(&bootstrap);
    app->ServicesAreReady = true;
    ServicesGateway::InitializeServices(false, &Halvex::Plink::AppManager::MarkServicesReady);
    EXPECT_EQ(bootstrap.logLevel(), Sdk::ServicesBootstrap::LogLevel::Debug);
    // By now the check has answered, so analytics being off is its result and not merely an answer
    // still to come.
    world->TickFrames(2);
    EXPECT_FALSE(client.collectionEnabled());
    // The user id is set only on success, so no device identifier reaches the client here.
    EXPECT_TRUE(client.userId().empty());
    EXPECT_FALSE(app->ServicesAreReady);
}

}  // namespace
