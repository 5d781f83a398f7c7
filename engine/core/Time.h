#pragma once

#include <cstdint>

namespace Engine {

// The clock of one world. Game time is scaled by timeScale; unscaled time is
// real time. All durations are seconds. Inside a fixed step deltaTime equals
// fixedDeltaTime, as components expect.
struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    float timeScale = 1.0f;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = kFixedDeltaTime;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace Engine
