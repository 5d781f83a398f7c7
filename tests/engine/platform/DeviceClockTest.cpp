/*
 * The tests check the conversion between UTC time points and their stored text, and a clock that
 * can be fixed, shifted and given a local offset. Parse returns an empty optional for text it does
 * not accept, and Format writes the same layout back. The clock is driven through static calls:
 * SetFixedUtc stops it at a moment, Advance moves it, and SetLocalOffset separates LocalNow from
 * UtcNow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/platform/DeviceClock.h"

using namespace Engine;
using namespace std::chrono;

namespace {

class DeviceClockTest : public ::testing::Test {
protected:
    // The fixed time, the advance and the offset belong to no object, so without this they would
    // carry over into the next test.
    void TearDown() override { DeviceClock::Reset(); }
};

TEST_F(DeviceClockTest, FormatAndParseRoundTrip) {
    // The list takes in the epoch itself, a leap day, a moment just past what a signed 32-bit
    // count of seconds can hold, and a time before the year 2000.
    for (const char* text : {"1970-01-01 00:00:00", "2024-02-29 23:59:59", "2038-01-19 03:14:08", "1999-12-31 12:05:09"}) {
        auto parsed = DeviceClock::Parse(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(DeviceClock::Format(*parsed), text);
    }
    // One day and ten seconds after the epoch: 86400 + 10 = 86410.
    EXPECT_EQ(DeviceClock::Parse("1970-01-02 00:00:10"), system_clock::time_point{seconds{86410}});
    EXPECT_EQ(DeviceClock::Parse("  2024-01-01 00:00:00\n"), DeviceClock::Parse("2024-01-01 00:00:00"));
    // The far years the time value still holds, a day added included.
    for (const char* text : {"2260-12-31 23:59:59", "1680-01-01 00:00:00"}) {
        auto parsed = DeviceClock::Parse(text);
        ASSERT_TRUE(parsed) << text;
        // Adding the day first would overflow for a time too close to the upper limit, so a plain
        // round trip is not enough here.
        EXPECT_EQ(DeviceClock::Format(*parsed + days{1} - days{1}), text);
    }
    // Fractions of a second are dropped, never rounded up into the next second.
    EXPECT_EQ(DeviceClock::Format(system_clock::time_point{milliseconds{59999}}), "1970-01-01 00:00:59");
}

TEST_F(DeviceClockTest, TextThatIsNotAStoredTimeGivesNone) {
    for (const char* text : {"", "garbage", "2024-02-30 00:00:00", "2023-02-29 10:00:00", "2024-13-01 00:00:00",
                             "2024-00-10 00:00:00", "2024-01-01 24:00:00", "2024-01-01 00:60:00",
                             "2024-01-01 00:00:60", "2024-01-01T00:00:00", "2024-1-01 00:00:00",
                             "2024-01-01 00:00:0x", "2024-01-01 00:00:00 extra", "-024-01-01 00:00:00",
                             // years past what the time value holds
                             "9999-12-31 23:59:59", "2263-01-01 00:00:00", "0000-01-01 00:00:00", "1600-06-01 12:00:00"}) {
        EXPECT_FALSE(DeviceClock::Parse(text)) << '"' << text << '"';
    }
}

TEST_F(DeviceClockTest, AdvanceMovesUtcAndLocalTimeAlike) {
    auto fixed = *DeviceClock::Parse("2024-05-01 10:00:00");
    DeviceClock::SetFixedUtc(fixed);
    DeviceClock::SetLocalOffset(hours{2});
    EXPECT_EQ(DeviceClock::UtcNow(), fixed);
    EXPECT_EQ(DeviceClock::Format(DeviceClock::LocalNow()), "2024-05-01 12:00:00");

    DeviceClock::Advance(300.5);
    // Fractions have to be kept between calls: 300.5 - 0.5 = 300 s, exactly five minutes. Dropping
    // them at the first call would end at 10:04:59 or earlier.
    DeviceClock::Advance(-0.5);
    EXPECT_EQ(DeviceClock::Format(DeviceClock::UtcNow()), "2024-05-01 10:05:00");
    EXPECT_EQ(DeviceClock::LocalNow() - DeviceClock::UtcNow(), hours{2});

    DeviceClock::Advance(-3600);  // the player set the clock back
    EXPECT_EQ(DeviceClock::Format(DeviceClock::UtcNow()), "2024-05-01 09:05:00");
}

TEST_F(DeviceClockTest, AdvanceIgnoresAmountsTheClockCannotHold) {
    DeviceClock::SetFixedUtc(system_clock::time_point{seconds{1'700'000'000}});
    // Besides NaN and infinity there are two finite amounts: 1e12 seconds is over 31,000 years,
    // far outside a 64-bit nanosecond count, and converting such a double to an integer type that
    // cannot hold it is undefined in C++.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), 1e300, -1e12}) DeviceClock::Advance(bad);
    EXPECT_EQ(DeviceClock::UtcNow(), system_clock::time_point{seconds{1'700'000'000}});
}

TEST_F(DeviceClockTest, WithoutFixedTimeTheMachineClockRunsWithTheOffset) {
    DeviceClock::Advance(3600);
    // The machine clock is read twice, moments apart, and the cast cuts to whole seconds, so the
    // result can fall just short of 3600. The five seconds of tolerance cover this.
    auto ahead = duration_cast<seconds>(DeviceClock::UtcNow() - system_clock::now()).count();
    EXPECT_NEAR(static_cast<double>(ahead), 3600.0, 5.0);
}

}  // namespace
