/*
 * Runs the remote configuration manager with an HTTP client against a local server and checks
 * which values reach the five integers the game reads. A start resets the manager, lends it a
 * client, registers the defaults, ticks the world until the fetch leaves Pending, and then reads
 * the getters. World, server and temporary folder belong to the fixture, so what one client leaves
 * in the folder is met by the next client in the same test. The tests cover served, refused, late
 * and absent answers, and finally the path through the services gateway.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "game/core/GameBuild.h"
#include "game/data/GameData.h"
#include "game/flow/GamePlayController.h"
#include "game/services/RemoteConfigsManager.h"
#include "game/services/ServicesGateway.h"
#include "sdk/HttpRemoteConfigClient.h"
#include "sdk/LocalServicesBootstrap.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StandInServices.h"

namespace {

using Halvex::Config::RemoteConfigsManager;
using Sdk::HttpRemoteConfigClient;
using Answer = TestSupport::LocalHttpServer::Answer;

// The members stand in the same order as the getters in Read, so a case can be written as one list
// such as {6, 25, 30, 1, 10} and compared whole. Swapping two of them in one place only would
// still compile, since all are int.
struct Fields {
    int rate, start, step, aoaStart, aoaInterval;
    bool operator==(const Fields&) const = default;
};
// gtest finds this operator when a comparison fails; without it the mismatch would be printed as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Fields& f) {
    return out << "{" << f.rate << ", " << f.start << ", " << f.step << ", " << f.aoaStart << ", " << f.aoaInterval
               << "}";
}
constexpr Fields kDefaults{6, 25, 15, 1, 10};

class RemoteConfig : public ::testing::Test {
protected:
    void SetUp() override {
        RemoteConfigsManager::Reset();
        std::string pattern = (std::filesystem::temp_directory_path() / "whiskerby-remote-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, which is why the pattern is a mutable
        // string and not a temporary. The returned pointer refers to that same buffer, and the
        // path copies it before the string goes away.
        folder = mkdtemp(pattern.data());
    }
    // The manager and GameData are static state that outlives a test, so values fetched here would
    // otherwise be seen by the next one.
    void TearDown() override {
        TestSupport::UseStandInServices();
        RemoteConfigsManager::Reset();
        Halvex::Plink::GameData::Reset();
        std::filesystem::remove_all(folder);
    }

    Sdk::ServicesSettings Settings(bool offline = false) const {
        Sdk::ServicesSettings settings;
        settings.remoteConfigUrl = server.Url("/config");
        // Short enough that a hanging answer ends as a failed fetch in a fraction of a second. The
        // slow-server test raises it to 5 so that the request is still open while frames run.
        settings.requestTimeoutSeconds = 0.3;
        settings.offline = offline;
        return settings;
    }

    // One start of the game's services with a fresh manager and client:
    // the four steps run to the end, frame by frame.
    Fields Start(Sdk::ServicesSettings settings) {
        RemoteConfigsManager::Reset();
        HttpRemoteConfigClient client(std::move(settings), folder);
        RemoteConfigsManager::UseClient(&client);
        RemoteConfigsManager::Instance().InitDefaultConfigs();
        RunFetch(client);
        // The client is a local of this function, so the manager has to let go of it before it is
        // destroyed. Read needs only the values already copied into the manager.
        RemoteConfigsManager::UseClient(nullptr);
        return Read();
    }
    void RunFetch(const HttpRemoteConfigClient& client) {
        // The condition also does the work: each poll advances one frame and then looks at the
        // status. Success and failure both end the wait, so callers that care must check the
        // result themselves.
        server.WaitFor([&] {
            world.TickFrames(1);
            return client.Info().lastFetchStatus != Sdk::RemoteConfigClient::LastFetchStatus::Pending;
        });
        world.TickFrames(3);  // activation and the copy each wait for a frame
    }
    static Fields Read() {
        const RemoteConfigsManager& m = RemoteConfigsManager::Instance();
        return {m.GetRateLevel(), m.GetStartIntersTime(), m.GetStepIntersTime(), m.GetAppOpenAdStart(),
                m.GetAOAIntervalAfterPause()};
    }

    Engine::World world;
    TestSupport::LocalHttpServer server;
    std::filesystem::path folder;
};

struct Served {
    const char* name;
    std::string body;
    Fields expected;
};

TEST_F(RemoteConfig, ServedValuesReachTheFieldsTheGameReads) {
    // Keys missing from a body keep their default, so the first case changes only the third
    // number, 15 to 30. The oversized numbers are 2^32 + 30 and -2^32 + 2, chosen so that plain
    // narrowing would give believable values instead of an obvious error.
    const std::vector<Served> cases = {
        {"android step", R"({"and_time_step_inters": 30})", {6, 25, 30, 1, 10}},
        {"ios keys are not read", R"({"ios_time_step_inters": 30, "ios_rate_lv": 2, "ios_time_start_inters": 1})",
         kDefaults},
        {"every key", R"({"android_rate_lv": 3, "and_time_start_inters": 5, "and_time_step_inters": 7,
                         "app_open_ad_start": 4, "app_open_ad_interval_after_pause": 20})",
         {3, 5, 7, 4, 20}},
        // Low 32 bits of these would be 30 and 2: a pacing nobody chose.
        {"outside 32 bits", R"({"and_time_step_inters": 4294967326, "android_rate_lv": -4294967294})", kDefaults},
        {"not whole numbers", R"({"and_time_step_inters": "soon", "android_rate_lv": 2.5, "app_open_ad_start": true})",
         kDefaults},
        {"whole numbers as text or 30.0", R"({"and_time_step_inters": "30", "android_rate_lv": 3.0})",
         {3, 25, 30, 1, 10}},
    };
    for (const Served& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, an activation kept from the previous case could answer for the keys this
        // body leaves out or gets refused. Removing a file that does not exist yet is no error.
        std::filesystem::remove(folder / HttpRemoteConfigClient::kCacheFile);
        server.ServeConfig(c.body);
        EXPECT_EQ(Start(Settings()), c.expected);
    }
}

// Two ways to have no source: the offline flag with a URL still set, and no URL with no local file
// either. The version string is not part of Fields and falls back to the version of the build.
TEST_F(RemoteConfig, WithoutNetworkTheDefaultsHold) {
    Sdk::ServicesSettings noUrl = Settings();
    noUrl.remoteConfigUrl.clear();  // and no remote_config.json in the data folder
    for (const Sdk::ServicesSettings& settings : {Settings(true), noUrl}) {
        EXPECT_EQ(Start(settings), kDefaults);
        EXPECT_EQ(RemoteConfigsManager::Instance().GetiOSNoAOAVersion(), Halvex::Plink::GameBuild::kVersion);
    }
}

TEST_F(RemoteConfig, ALocalFileServesWhenNoUrlIsSet) {
    // The unnamed stream closes at the end of this statement, so the file is complete before a
    // client looks for it.
    std::ofstream(folder / HttpRemoteConfigClient::kLocalFile)
        << R"({"and_time_step_inters": 30, "ios_no_aoa_version": "2.0"})";
    Sdk::ServicesSettings settings = Settings();
    settings.remoteConfigUrl.clear();
    EXPECT_EQ(Start(settings).step, 30);
    EXPECT_EQ(RemoteConfigsManager::Instance().GetiOSNoAOAVersion(), "2.0");
}

TEST_F(RemoteConfig, TheLastActivationSurvivesAnOfflineRestart) {
    server.ServeConfig(R"({"and_time_step_inters": 30})");
    ASSERT_EQ(Start(Settings()).step, 30);
    // The manager is reset and the client is new and offline, so the 30 can only come from what
    // the first start left in the folder.
    EXPECT_EQ(Start(Settings(true)), (Fields{6, 25, 30, 1, 10}));
}

// A broken answer leaves the earlier activation and the defaults in force.
TEST_F(RemoteConfig, ABrokenAnswerKeepsTheEarlierValues) {
    server.ServeConfig(R"({"and_time_step_inters": 30})");
    ASSERT_EQ(Start(Settings()).step, 30);
    // Valid JSON with a little over 204800 characters of padding. Its step is 1, so a client that
    // took it would be caught by the expected 30.
    const std::string huge = R"({"and_time_step_inters": 1, "pad": ")" + std::string(200 * 1024, 'x') + "\"}";
    // The expected step of 30 tells the earlier activation apart from the default 15 and from the
    // 1 that several of these bodies carry. An object or null under a known key counts as broken
    // just like an unreadable answer.
    const std::vector<std::pair<std::string, Answer>> broken = {
        {"{}", Answer::Garbage},
        {"{}", Answer::Fail},
        {"[1, 2]", Answer::Normal},
        {R"({"and_time_step_inters": {"value": 1}})", Answer::Normal},
        {R"({"and_time_step_inters": null})", Answer::Normal},
        {huge, Answer::Normal},
        {R"({"and_time_step_inters": 1})", Answer::Hang},  // past the timeout
    };
    for (const auto& [body, answer] : broken) {
        // Cut short so that the padded body does not flood the failure output.
        SCOPED_TRACE(body.substr(0, 60));
        server.ServeConfig(body, answer);
        EXPECT_EQ(Start(Settings()), (Fields{6, 25, 30, 1, 10}));
    }
}

TEST_F(RemoteConfig, ASlowServerNeverHoldsUpTheFrames) {
    server.ServeConfig(R"({"and_time_step_inters": 30})", Answer::Hang);
    Sdk::ServicesSettings settings = Settings();
    settings.requestTimeoutSeconds = 5;
    // The steps of Start are written out here because the test has to look at the manager between
    // the start of the fetch and its end.
    HttpRemoteConfigClient client(settings, folder);
    RemoteConfigsManager::UseClient(&client);
    RemoteConfigsManager::Instance().InitDefaultConfigs();
    world.TickFrames(30);  // the answer is held: these frames run meanwhile
    EXPECT_EQ(client.Info().lastFetchStatus, Sdk::RemoteConfigClient::LastFetchStatus::Pending);
    EXPECT_EQ(Read(), kDefaults) << "readers before the update get the constructor values";
    server.Release();  // the server now fails the request
    RunFetch(client);
    EXPECT_EQ(client.Info().lastFetchStatus, Sdk::RemoteConfigClient::LastFetchStatus::Failure);
    EXPECT_EQ(Read(), kDefaults);
}

// The gateway starts remote configuration only when the bootstrap finds its
// dependencies; the readers of pacing and app-open ads then see the values.
TEST_F(RemoteConfig, TheServicesStartBindsTheReaders) {
    server.ServeConfig(R"({"and_time_start_inters": 8, "and_time_step_inters": 30, "app_open_ad_start": 3})");
    using Status = Sdk::ServicesBootstrap::DependencyStatus;
    // The missing dependencies come first, while no activation has been stored in the folder. That
    // pass has no fetch to wait for, so a few frames are enough to show that 25, 15 and 1 stay.
    for (const Status status : {Status::UnavailableMissing, Status::Available}) {
        RemoteConfigsManager::Reset();
        Sdk::LocalServicesBootstrap bootstrap(status);
        HttpRemoteConfigClient client(Settings(), folder);
        RemoteConfigsManager::UseClient(&client);
        Halvex::Analytics::ServicesGateway::UseBootstrap(&bootstrap);
        Halvex::Analytics::ServicesGateway::InitializeServices(true);
        const bool available = status == Status::Available;
        world.TickFrames(1);
        if (available) RunFetch(client);
        world.TickFrames(3);
        EXPECT_EQ(Halvex::Plink::GamePlayController::IntersStartDelay(), available ? 8 : 25);
        EXPECT_EQ(Halvex::Plink::GamePlayController::IntersStep(), available ? 30 : 15);
        EXPECT_EQ(Halvex::Plink::GameData::AppOpenAdStart(), available ? 3 : 1);
        RemoteConfigsManager::UseClient(nullptr);
    }
}

}  // namespace
