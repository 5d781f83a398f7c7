/*
 * Checks how ad settings in JSON are validated, applied and loaded from the shipped file. Check
 * returns the problem as text, empty when the settings are accepted, while Apply changes a
 * settings object and reports a refusal through its error argument.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "sdk/AdNetworkSettings.h"

namespace {

using nlohmann::json;
using Sdk::AdNetworkSettings;

TEST(AdNetworkSettings, ScriptsChangeBehaviourButNeverTheAccount) {
    struct Case {
        const char* settings;
        const char* problem;  // empty: accepted
    };
    // The refused numbers lie just outside their range or far beyond it, and the expected text is
    // compared whole, so a change of wording or limits must be made here too.
    const Case cases[] = {
        {R"({"fill": false, "loadSeconds": 2, "failNextLoads": 3, "lateReward": true})", ""},
        {R"({"fill": 0.25})", ""},
        {R"({"fill": "yes"})", "\"fill\" must be true, false or a rate from 0 to 1"},
        {R"({"fill": 1.5})", "\"fill\" must be true, false or a rate from 0 to 1"},
        {R"({"failNextLoads": -1})", "\"failNextLoads\" must be a whole number from 0 to 1000"},
        {R"({"adSeconds": 0})", "\"adSeconds\" must be seconds from 0.1 to 3600"},
        {R"({"loadSeconds": 1e308})", "\"loadSeconds\" must be seconds from 0 to 3600"},
        {R"({"rewardedUnit": "0123456789abcdef"})", "unknown ad setting \"rewardedUnit\""},
        {R"({"fil": true})", "unknown ad setting \"fil\""},
        {R"([true])", "expects an object of ad settings such as {\"fill\": true}"},
    };
    // Passing false leaves account members out of what is accepted, so "rewardedUnit" gets the
    // same answer as the misspelt "fil".
    for (const Case& c : cases) EXPECT_EQ(AdNetworkSettings::Check(json::parse(c.settings), false), c.problem) << c.settings;
}

TEST(AdNetworkSettings, ABadMemberChangesNothing) {
    AdNetworkSettings settings;
    std::string error;
    EXPECT_FALSE(settings.Apply(json::parse(R"({"fill": false, "adSeconds": -2})"), false, error));
    // Apply is all or nothing: the valid "fill" must not stick when "adSeconds" is refused, so the
    // rate keeps its default of 1.
    EXPECT_EQ(settings.fillRate, 1.0);
    EXPECT_TRUE(settings.Apply(json::parse(R"({"fill": false, "adSeconds": 2})"), false, error)) << error;
    // A boolean fill is stored as a rate, false becoming 0.
    EXPECT_EQ(settings.fillRate, 0.0);
    EXPECT_EQ(settings.adSeconds, 2.0);
}

TEST(AdNetworkSettings, TheShippedFileFillsEveryRequestAfterAShortLoad) {
    std::string error;
    const auto shipped = AdNetworkSettings::Load(std::filesystem::path(WHISKERBY_CONTENT_DIR) / "ads.json", error);
    // Fatal, because the checks below dereference the loaded settings.
    ASSERT_TRUE(shipped) << error;
    EXPECT_EQ(shipped->fillRate, 1.0);
    EXPECT_TRUE(shipped->bannerFill && shipped->appOpenFill);
    EXPECT_LE(shipped->loadSeconds, 1.0);
    EXPECT_EQ(shipped->account.sdkKey.size(), 86u);
    EXPECT_EQ(shipped->account.appOpenUnitIds.size(), 1u);
}

}  // namespace
