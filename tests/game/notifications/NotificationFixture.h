/*
 * Gives each notification test its own world, fixed clock, in-memory trace and service, with the
 * service's state in a temporary folder deleted afterwards. The clock and the trace are global, so
 * they are reset on both sides of a test. Derived fixtures call this SetUp before their own work
 * and this TearDown after it.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Trace.h"
#include "game/notifications/AndroidNotificationsPlatform.h"
#include "sdk/LocalNotificationService.h"
#include "tests/support/StandInServices.h"

namespace NotificationTest {

using Json = nlohmann::ordered_json;

// A world on a fixed clock, an in-memory trace and a notification service
// of its own in a fresh folder, which the game's platform uses.
class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "whiskerby-notify-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs the string's own
        // writable buffer.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Engine::DeviceClock::Reset();
        // The clock is fixed before the world and the service exist, so that what they read at
        // their start is the same on every run.
        Engine::DeviceClock::SetFixedUtc(*Engine::DeviceClock::Parse("2025-03-10 09:00:00"));
        Engine::DeviceClock::SetLocalOffset(std::chrono::seconds{0});
        Engine::Trace::Clear();
        Engine::Trace::OpenInMemory();
        world = std::make_unique<Engine::World>();
        service = std::make_unique<Sdk::LocalNotificationService>(StateFile());
        Halvex::Notifications::Android::AndroidNotificationsPlatform::UseService(service.get());
    }
    void TearDown() override {
        world.reset();
        service.reset();
        TestSupport::UseStandInServices();
        Engine::Trace::Close();
        Engine::Trace::Clear();
        Engine::DeviceClock::Reset();
        std::error_code ec;
        // The error code overload reports a failed removal without throwing out of TearDown.
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path StateFile() const { return dir / "service.json"; }
    // A fresh service on the same file: the next start of the game.
    void Restart() {
        // The new service is built before the old one is destroyed by the assignment, so it sees
        // only what was already on disk; state saved on destruction would come too late.
        service = std::make_unique<Sdk::LocalNotificationService>(StateFile());
        // The platform must be pointed at the new object, as the one it used is gone.
        Halvex::Notifications::Android::AndroidNotificationsPlatform::UseService(service.get());
    }
    static Sdk::NotificationChannel ServiceChannel(std::string id) {
        Sdk::NotificationChannel c;
        c.id = std::move(id);
        c.importance = 4;
        return c;
    }
    static Sdk::LocalTime In(double seconds) {
        // Whole microseconds throughout, so times can be compared exactly; In(0.5) is the floored
        // clock plus 500000.
        return std::chrono::floor<std::chrono::microseconds>(Engine::DeviceClock::LocalNow()) +
               std::chrono::microseconds(static_cast<int64_t>(seconds * 1e6));
    }
    static std::vector<Json> Events(std::string_view event) {
        std::vector<Json> found;
        for (const Json& e : Engine::Trace::Entries()) {
            // The defaults let entries without these keys be skipped rather than throw. Matches
            // are copied, so they outlive a later clearing of the trace.
            if (e.value("kind", "") == "notification" && e.value("event", "") == event) found.push_back(e);
        }
        return found;
    }

    std::filesystem::path dir;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Sdk::LocalNotificationService> service;
};

}  // namespace NotificationTest
