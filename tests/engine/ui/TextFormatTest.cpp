/*
 * Checks the text formatting functions directly, with no world or canvas. The same number formats
 * are reached through their own functions, by name, and after the colon in a placeholder. Unknown
 * formats and broken placeholders are expected to give readable text back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/ui/TextFormat.h"

using namespace Engine;

namespace {

TEST(TextFormat, N0GroupsThousandsAndD2PadsToTwoDigits) {
    struct Case {
        long long value;
        const char* n0;
        const char* d2;
    };
    // The sign does not count as a digit, so -5 pads to -05, and no comma follows it in -1,000.
    // The smallest long long has no positive counterpart in its type, so a formatter that simply
    // negates would overflow on it.
    const Case cases[] = {
        {0, "0", "00"},
        {7, "7", "07"},
        {999, "999", "999"},
        {1000, "1,000", "1000"},
        {1234567, "1,234,567", "1234567"},
        {-5, "-5", "-05"},
        {-1000, "-1,000", "-1000"},
        {INT_MIN, "-2,147,483,648", "-2147483648"},
        {LLONG_MIN, "-9,223,372,036,854,775,808", "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatN0(c.value), c.n0) << c.value;
        EXPECT_EQ(FormatD2(c.value), c.d2) << c.value;
    }
}

TEST(TextFormat, NamedNumberFormats) {
    EXPECT_EQ(FormatNumber(7, "00"), "07");
    // The zeros give a minimum width; longer numbers are not cut.
    EXPECT_EQ(FormatNumber(100, "00"), "100");
    EXPECT_EQ(FormatNumber(5, "D3"), "005");
    EXPECT_EQ(FormatNumber(12345, "N0"), "12,345");
    EXPECT_EQ(FormatNumber(12345, ""), "12345");
    EXPECT_EQ(FormatNumber(12345, "X9"), "12345");  // unknown: plain, with an error on stderr
}

TEST(TextFormat, PlaceholdersTakeTheirArguments) {
    EXPECT_EQ(Format("Level {0}", 12), "Level 12");
    EXPECT_EQ(Format("hint-{0}-num-{1}", 1, 2), "hint-1-num-2");
    // The index picks the argument, whatever the order in the text, and string types can be mixed.
    EXPECT_EQ(Format("{1} before {0}", "b", std::string("a")), "a before b");
    EXPECT_EQ(Format("+{0:N0}", 1500), "+1,500");
    EXPECT_EQ(Format("{0:D2}:{1:D2}", 5, 0), "05:00");
    // Doubled braces stand for literal ones, so the first {0} is not replaced.
    EXPECT_EQ(Format("{{0}} is {0}", 3), "{0} is 3");
    EXPECT_EQ(Format("x{0}", 0.5), "x0.5");
    // Missing arguments and broken braces keep the text as written rather than fail it.
    EXPECT_EQ(Format("Level {1}", 12), "Level {1}");
    EXPECT_EQ(Format("Level {x}", 12), "Level {x}");
    EXPECT_EQ(Format("Level {0", 12), "Level {0");
}

}  // namespace
