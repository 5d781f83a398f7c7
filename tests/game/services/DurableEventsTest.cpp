/*
 * Runs the game's analytics calls against the services that write to disk and then reads the files
 * back. Events are sent inside a scope, and closing it destroys the services, which writes out
 * what is left; the files are read only after that. Attribution and analytics events go to
 * separate files with one JSON object per line, and the order of lines and of parameters is
 * checked as well as the values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/services/GameAnalytics.h"
#include "game/services/ServicesGateway.h"
#include "sdk/DurableServices.h"
#include "sdk/LocalServicesBootstrap.h"
#include "tests/support/StandInServices.h"

namespace {

using Halvex::Analytics::GameAnalytics;
using Json = nlohmann::ordered_json;

class DurableEvents : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "whiskerby-events-XXXXXX").string();
        // mkdtemp fills in the X characters in place and returns the same buffer, which is copied
        // into the path here.
        folder = mkdtemp(pattern.data());
    }
    void TearDown() override {
        // The global clients are replaced here too, in case a test ended before doing so itself.
        TestSupport::UseStandInServices();
        std::filesystem::remove_all(folder);
    }
    // A missing file gives an empty list, which the size checks then report; a line that is not
    // valid JSON throws and fails the test.
    std::vector<Json> Lines(std::string_view file) const {
        std::vector<Json> lines;
        std::ifstream in(folder / file);
        for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
        return lines;
    }
    std::filesystem::path folder;
};

// With no URLs set, the data folder holds every event as JSON lines.
TEST_F(DurableEvents, WithoutUrlsTheDataFolderHoldsTheEventsInOrder) {
    {
        Sdk::DurableServices services(Sdk::ServicesSettings{}, folder, {});
        // GameAnalytics is given the addresses of members of services, so they may be used only
        // while this scope lasts.
        GameAnalytics::UseClients(&services.attribution, &services.analytics);
        Sdk::LocalServicesBootstrap bootstrap;
        Halvex::Analytics::ServicesGateway::UseBootstrap(&bootstrap);
        Halvex::Analytics::ServicesGateway::InitializeServices(true);  // analytics collection on

        GameAnalytics::SendLevelStartPlayToAttribution(4, 2, 120);
        GameAnalytics::SendEarnVirtualCurrencyToAttribution("level_win_free", 6);
        GameAnalytics::LogAdImpressionEvent(
            Sdk::AdInfo{.networkName = "Net", .adUnitIdentifier = "unit-7", .adFormat = "INTER", .revenue = 0.0012,
                        .placement = "NextLevel"});
        // Has to come before the closing brace, while services and bootstrap are still alive, so
        // that no global pointer to them is left behind.
        TestSupport::UseStandInServices();
    }  // quitting writes what is left

    const std::vector<Json> attribution = Lines("attribution.jsonl");
    ASSERT_EQ(attribution.size(), 2u);
    EXPECT_EQ(attribution[0]["event"], "af_level_played");
    // Comparing the dumped text also checks the order of the keys, since the ordered JSON type
    // keeps them as they stand in the file. The numbers arrive as text.
    EXPECT_EQ(attribution[0]["params"].dump(), R"({"level_id":"4","num_played":"2","num_coin":"120"})");
    EXPECT_EQ(attribution[1]["params"].dump(), R"({"item_name":"level_win_free","item_value":"6"})");

    const std::vector<Json> analytics = Lines("analytics.jsonl");
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0]["event"], "ad_impression");
    EXPECT_EQ(analytics[0]["params"].dump(),
              R"({"ad_platform":"AppLovin","ad_source":"Net","ad_unit_name":"unit-7","ad_format":"INTER",)"
              R"("value":0.0012,"currency":"USD","placement":"NextLevel"})");
    EXPECT_EQ(analytics[0]["user"], Halvex::Analytics::ServicesGateway::deviceUniqueIdentifier());
}

}  // namespace
