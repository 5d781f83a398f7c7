/*
 * Builds the log line expected for the fake advertising id, then runs the component through three
 * pairings of log switch and build kind and looks for that line in captured stderr. The id is
 * requested once in all three cases; the two switches decide just whether it is written.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AdvertisingId.h"
#include "game/ads/GetDeviceAdId.h"

namespace {

using Halvex::Ads::GetDeviceAdId;

TEST(GetDeviceAdId, TheIdIsLoggedOnlyToAnAskedForLogOfANonProductionBuild) {
    struct Case {
        const char* what;
        bool log;
        bool production;
        bool written;
    };
    const Case cases[] = {
        {"--log, development build", true, false, true},
        {"--log, production build", true, true, false},
        {"no log, development build", false, false, false},
    };
    const std::string line = GetDeviceAdId::Line(Engine::AdvertisingId::kFakeId, true, "");
    std::string expected(GetDeviceAdId::Prefix);
    expected.append(">> advertisingId ").append(Engine::AdvertisingId::kFakeId).append(" True ");
    EXPECT_EQ(line, expected);
    for (const Case& c : cases) {
        Engine::World world;
        Engine::AdvertisingId::Reset();
        Engine::Log::SetEnabled(c.log);
        auto* component = Engine::GameObject::Create("GetDeviceAdId")->AddComponent<GetDeviceAdId>();
        // A closure over a copy of the row's flag, set before the first tick so that the
        // component's frames run with it.
        component->isProductionMode = [production = c.production] { return production; };
        testing::internal::CaptureStderr();
        world.TickFrames(3);
        const std::string err = testing::internal::GetCapturedStderr();
        // Searches for the line inside the output, since stderr may carry other messages as well.
        EXPECT_EQ(err.find(line) != std::string::npos, c.written) << c.what << ": " << err;
        EXPECT_EQ(Engine::AdvertisingId::requestCount(), 1) << c.what;
    }
    Engine::Log::SetEnabled(false);
}

}  // namespace
