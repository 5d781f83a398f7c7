/*
 * Builds the time from a base, either fixed or the machine's, plus an offset, and gets local time
 * by adding a zone shift to that. The settings live in one store behind a mutex, which each public
 * function locks for itself when it uses them. Format and Parse touch no settings and apply no
 * zone, so they treat a UTC or a local time point alike.
 */
#include "engine/platform/DeviceClock.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "engine/core/Log.h"

namespace Engine {

namespace {
using Clock = std::chrono::system_clock;

struct ClockState {
    std::mutex mutex;
    Clock::duration offset{};
    std::optional<Clock::time_point> fixed;
    std::optional<std::chrono::seconds> localOffset;
};

ClockState& ClockStore() {
    static ClockState state;
    return state;
}

// The shift is looked up for the given instant, so daylight saving follows the moved clock and not
// the real date. Two hours east of UTC gives 7200; a failed lookup counts as UTC.
std::chrono::seconds MachineLocalOffset(Clock::time_point utc) {
    std::time_t t = Clock::to_time_t(utc);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return std::chrono::seconds{0};
    return std::chrono::seconds{local.tm_gmtoff};
}

// Reads exactly `digits` decimal digits at `pos`.
std::optional<int> Digits(std::string_view text, size_t pos, size_t digits) {
    if (pos + digits > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = pos; i < pos + digits; ++i) {
        // The cast is needed because isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The whole years a time value holds, with a year to spare either side so that
// adding a day or a week to a stored time cannot overflow it either: the clock
// counts nanoseconds in 64 bits, about 1677 to 2262.
constexpr std::chrono::year kFirstYear =
    std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(Clock::time_point::min())}.year() + std::chrono::years{2};
// With nanosecond ticks the range comes to 1679 through 2260, both included.
constexpr std::chrono::year kLastYear =
    std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(Clock::time_point::max())}.year() - std::chrono::years{2};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}
}  // namespace

DeviceClock::TimePoint DeviceClock::UtcNow() {
    ClockState& s = ClockStore();
    std::lock_guard lock(s.mutex);
    return (s.fixed ? *s.fixed : Clock::now()) + s.offset;
}

DeviceClock::TimePoint DeviceClock::LocalNow() {
    // Called before the lock below, since UtcNow takes the same mutex and it is not recursive.
    TimePoint utc = UtcNow();
    ClockState& s = ClockStore();
    std::optional<std::chrono::seconds> forced;
    {
        std::lock_guard lock(s.mutex);
        forced = s.localOffset;
    }
    // The zone is looked up for the same instant that is returned, and outside the lock.
    return utc + (forced ? *forced : MachineLocalOffset(utc));
}

void DeviceClock::Advance(double seconds) {
    // The offset counts nanoseconds in 64 bits (about 292 years either way).
    constexpr double kLimitSeconds = 100.0 * 365.25 * 86400.0;
    ClockState& s = ClockStore();
    std::lock_guard lock(s.mutex);
    // The sum is tested, not just the step, so repeated calls cannot creep past the limit. After
    // 60 years forward, another 60 would make 120, so it is refused and the offset stays at 60.
    double total = std::chrono::duration<double>(s.offset).count() + seconds;
    // A NaN compares false with the limit, so only the finite test catches it.
    if (!std::isfinite(seconds) || std::abs(total) > kLimitSeconds) {
        char message[96];
        std::snprintf(message, sizeof message, "DeviceClock::Advance ignores %g s", seconds);
        Log::Error(message);
        return;
    }
    s.offset += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// An offset already set is kept: after Advance(60), fixing the clock at noon makes it read 12:01.
void DeviceClock::SetFixedUtc(TimePoint utc) {
    ClockState& s = ClockStore();
    std::lock_guard lock(s.mutex);
    s.fixed = utc;
}

void DeviceClock::SetLocalOffset(std::chrono::seconds offset) {
    ClockState& s = ClockStore();
    std::lock_guard lock(s.mutex);
    s.localOffset = offset;
}

void DeviceClock::Reset() {
    ClockState& s = ClockStore();
    std::lock_guard lock(s.mutex);
    s.offset = {};
    s.fixed.reset();
    s.localOffset.reset();
}

std::string DeviceClock::Format(TimePoint time) {
    using namespace std::chrono;
    // Floor rounds towards the past even before 1970, where a cast would round up: half a second
    // before the epoch reads 1969-12-31 23:59:59. It also keeps the time of day below from going
    // negative.
    auto seconds = floor<std::chrono::seconds>(time);
    auto day = floor<days>(seconds);
    year_month_day ymd{day};
    hh_mm_ss hms{seconds - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return text;
}

std::optional<DeviceClock::TimePoint> DeviceClock::Parse(std::string_view text) {
    using namespace std::chrono;
    text = Trim(text);
    // yyyy-MM-dd HH:mm:ss
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    // Digits refuses signs and blanks, so a field such as "+5" fails here.
    auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2), se = Digits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !se) return std::nullopt;
    year_month_day ymd{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    // The calendar check knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 does
    // not. A leap second written as 60 is refused.
    if (!ymd.ok() || *h > 23 || *mi > 59 || *se > 59) return std::nullopt;
    // Must come before the conversion below, where a year such as 9999 would overflow the
    // nanosecond count.
    if (ymd.year() < kFirstYear || ymd.year() > kLastYear) return std::nullopt;
    return TimePoint{sys_days{ymd} + hours{*h} + minutes{*mi} + seconds{*se}};
}

}  // namespace Engine
