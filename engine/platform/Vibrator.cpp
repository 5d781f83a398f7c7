/*
 * Checks each request, then appends it to one process-wide list stamped with game time, and traces
 * it when tracing is on. Refused requests reach neither the list nor the trace.
 */
#include "engine/platform/Vibrator.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Trace.h"

namespace Engine {

namespace {
std::vector<VibrationRequest>& Recorded() {
    static std::vector<VibrationRequest> requests;
    return requests;
}

double VibrationTime() { return World::HasCurrent() ? World::Current().time().time : 0.0; }
}  // namespace

void Vibrator::Vibrate(int64_t milliseconds) {
    if (milliseconds <= 0) {
        Log::Error("Vibrator ignores a vibration of " + std::to_string(milliseconds) + " ms");
        return;
    }
    // A single duration is stored as a pattern of one element that plays once.
    Recorded().push_back({VibrationTime(), {milliseconds}, -1});
    if (Trace::IsOn()) Trace::Record(Trace::kVibrate, {{"ms", milliseconds}});
}

void Vibrator::Vibrate(std::vector<int64_t> pattern, int repeat) {
    // Zero parts are allowed. For three parts, repeat may be -1, 0, 1 or 2.
    bool valid = !pattern.empty() && std::none_of(pattern.begin(), pattern.end(), [](int64_t ms) { return ms < 0; }) &&
                 repeat >= -1 && repeat < static_cast<int>(pattern.size());
    if (!valid) {
        Log::Error("Vibrator ignores a malformed vibration pattern");
        return;
    }
    // Tracing comes before the append, which moves the pattern away.
    if (Trace::IsOn()) Trace::Record(Trace::kVibrate, {{"pattern", pattern}, {"repeat", repeat}});
    Recorded().push_back({VibrationTime(), std::move(pattern), repeat});
}

// This is the live list, so references to its elements can dangle after the next Vibrate or Reset.
const std::vector<VibrationRequest>& Vibrator::Requests() { return Recorded(); }

void Vibrator::Reset() { Recorded().clear(); }

}  // namespace Engine
