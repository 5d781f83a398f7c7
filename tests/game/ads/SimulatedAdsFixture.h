#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Trace.h"
#include "sdk/AdSimulation.h"
#include "sdk/SimulatedAppOpenNetwork.h"
#include "sdk/SimulatedMediationNetwork.h"

namespace AdsTest {

// A world with its own simulated networks (not the process's), the trace in
// memory and a fixed device clock, with the shipped account's form.
class SimulatedAds : public ::testing::Test {
protected:
    SimulatedAds() {
        Engine::Trace::Clear();
        Engine::Trace::OpenInMemory();
        Engine::DeviceClock::SetFixedUtc(*Engine::DeviceClock::Parse("2025-03-10 09:00:00"));
        Sdk::AdNetworkSettings settings;
        settings.account = {"Key0123456789", "00000000000000a1", "00000000000000b2", "00000000000000c3",
                            {"unit/one", "unit/two", "unit/three"}};
        settings.autoClose = true;
        simulation.Use(settings);
    }
    ~SimulatedAds() override {
        Engine::Trace::Close();
        Engine::Trace::Clear();
        Engine::DeviceClock::Reset();
    }

    void Configure(const nlohmann::json& value) {
        std::string error;
        ASSERT_TRUE(simulation.Configure(value, error)) << error;
    }

    // The "ad" trace entries named `what`, optionally of one unit kind.
    static std::vector<nlohmann::ordered_json> Ads(std::string_view what, std::string_view unit = {}) {
        std::vector<nlohmann::ordered_json> found;
        for (auto& entry : Engine::Trace::Entries()) {
            if (entry.value("kind", "") != "ad" || entry.value("ad", "") != what) continue;
            if (!unit.empty() && entry.value("unit", "") != unit) continue;
            found.push_back(entry);
        }
        return found;
    }

    Engine::World world;
    Sdk::AdSimulation simulation;
    Sdk::SimulatedMediationNetwork mediation{simulation};
    Sdk::SimulatedAppOpenNetwork appOpen{simulation};
};

}  // namespace AdsTest
