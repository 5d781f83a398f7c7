#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The device's wall clock. Reads the machine clock, moved by an offset that a
// script or test sets (forward to skip a cooldown, back to play a clock set
// back), or a fixed time for tests. Thread-safe.
class DeviceClock final {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint UtcNow();
    // The local wall-clock reading as a time point: UtcNow shifted by the
    // device's offset from UTC. Only differences of local times mean anything.
    static TimePoint LocalNow();

    // Moves the clock by `seconds` (negative sets it back); offsets add up.
    static void Advance(double seconds);
    // Freezes the machine part of the clock at `utc` (the offset still applies).
    static void SetFixedUtc(TimePoint utc);
    // Replaces the machine's offset from UTC (tests; the machine's otherwise).
    static void SetLocalOffset(std::chrono::seconds offset);
    // Machine clock, no offset, machine zone.
    static void Reset();

    // "yyyy-MM-dd HH:mm:ss" of the time point's calendar reading, seconds truncated.
    static std::string Format(TimePoint time);
    // The time written by Format; none for any other text (surrounding blanks allowed).
    static std::optional<TimePoint> Parse(std::string_view text);
};

}  // namespace Engine
