#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// One vibration the game asked for.
struct VibrationRequest {
    double t = 0.0;                 // game seconds of the request
    std::vector<int64_t> pattern;   // milliseconds: one duration, or off/on/off/... as the phone takes it
    int repeat = -1;                // index in pattern to repeat from; -1 plays it once
};

// The phone's vibrator. The desktop has none: each request is recorded and
// traced ("vibrate"), nothing else. A duration or pattern the phone would
// refuse (not positive, negative parts, repeat out of range) is dropped with
// a message. Main thread.
class Vibrator final {
public:
    static void Vibrate(int64_t milliseconds);
    static void Vibrate(std::vector<int64_t> pattern, int repeat = -1);
    static const std::vector<VibrationRequest>& Requests();
    static void Reset();
};

}  // namespace Engine
