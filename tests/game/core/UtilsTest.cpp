/*
 * Checks three separate services of Utils: the connection test, the editor flag and the parsing of
 * hex colour text. The first two rest on static state, so the fixture puts it back after each test
 * and the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/platform/Reachability.h"
#include "game/core/Utils.h"

using Engine::Color;
using Engine::Reachability;
using Halvex::Plink::Utils;

namespace {

class UtilsTest : public ::testing::Test {
protected:
    void TearDown() override {
        Reachability::Reset();
        Utils::SetEditor(false);
    }
};

// Maps a channel byte to the 0 to 1 range: 0x80 becomes 128 / 255, about 0.502.
constexpr float Byte(int value) { return static_cast<float>(value) / 255.0f; }

}  // namespace

TEST_F(UtilsTest, InternetConnectionIsWhatThePlatformReports) {
    Reachability::Force(true);
    EXPECT_TRUE(Utils::HasInternetConnection());
    Reachability::Force(false);
    EXPECT_FALSE(Utils::HasInternetConnection());
}

TEST_F(UtilsTest, EditorFlagIsOffUntilTheAuthoringToolSetsIt) {
    EXPECT_FALSE(Utils::IsEditor());
    Utils::SetEditor(true);
    EXPECT_TRUE(Utils::IsEditor());
}

TEST_F(UtilsTest, HexColoursParseToChannels) {
    struct Case {
        std::string text;
        Color expected;
    };
    const std::vector<Case> cases = {
        {"#faa00d", {Byte(0xfa), Byte(0xa0), Byte(0x0d), 1.0f}},
        {"#6AAD65", {Byte(0x6a), Byte(0xad), Byte(0x65), 1.0f}},
        {"#000000", {0.0f, 0.0f, 0.0f, 1.0f}},
        {"#ffffff", Color::White()},
        {"#7d7dde80", {Byte(0x7d), Byte(0x7d), Byte(0xde), Byte(0x80)}},
        {"#00000000", Color::Clear()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utils::ConverterHexToColor(c.text), c.expected);
    }
}

TEST_F(UtilsTest, TextThatIsNotAHexColourGivesOpaqueWhite) {
    // The texts break the form in different ways: no leading #, 5 or 7 digits instead of 6 or 8, a
    // letter beyond f, or the spaces and signs that strtol-like parsing would let through.
    for (const char* text : {"", "#", "faa00d", "faa00d0", "#faa00", "#faa00d0", "#faa00dz", "#gggggg",
                             "# aa00d", "#faa00d ", " #faa00d", "red", "#-1a00d", "#faa00d\n", "##faa00d"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Utils::ConverterHexToColor(text), Color::White());
    }
}
