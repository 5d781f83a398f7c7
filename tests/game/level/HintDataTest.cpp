/*
 * Checks how hint text becomes HintData and back. Parse gives nothing when the text as a whole is
 * unusable, but drops single bad entries and still returns the rest, so a filled error string does
 * not mean that there is no data. Find then looks levels up by exact name.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/level/HintData.h"

using Halvex::Plink::HintData;

namespace {

TEST(HintData, ReadsTheHintFileFormAndFindsLevelsByExactName) {
    const std::string text = R"({"ListHints": [
        {"levelName": "level_1", "ListItems": [{"itemIndex": 0, "ListPos": [{"pos": {"x": 0, "y": -5.5}}, {"pos": {"x": 0.5, "y": 5}}]}]},
        {"levelName": "level_1", "ListItems": []},
        {"levelName": "level_2", "ListItems": [{"itemIndex": 1, "ListPos": []}]}]})";
    std::string error;
    const auto data = HintData::Parse(text, &error);
    ASSERT_TRUE(data);
    EXPECT_TRUE(error.empty()) << error;
    const auto* first = data->Find("level_1");
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->ListItems.size(), 1u);  // the first entry with the name wins
    EXPECT_EQ(first->ListItems[0].ListPos[1].pos, (Engine::Vec2{0.5f, 5.0f}));
    EXPECT_EQ(data->Find("Level_1"), nullptr);
    EXPECT_EQ(data->Find("level_2")->ListItems[0].itemIndex, 1);

    // The round trip keeps both level_1 entries, so the count stays 3 although Find reaches just
    // the first of them.
    const auto again = HintData::Parse(data->ToJson());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ListHints.size(), 3u);
    EXPECT_EQ(again->ListHints[0].ListItems[0].ListPos[0].pos, (Engine::Vec2{0.0f, -5.5f}));
}

TEST(HintData, SkipsMalformedEntriesAndSaysWhich) {
    const std::string text = R"({"ListHints": [
        {"ListItems": []},
        {"levelName": "a", "ListItems": [{"itemIndex": "x"}, {"itemIndex": 0, "ListPos": [{"pos": {"x": 1}}, {"pos": {"x": 1, "y": 2}}]}]}]})";
    std::string error;
    const auto data = HintData::Parse(text, &error);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->ListHints.size(), 1u);
    ASSERT_EQ(data->ListHints[0].ListItems.size(), 1u);
    EXPECT_EQ(data->ListHints[0].ListItems[0].ListPos.size(), 1u);
    // The indices in the messages are places in the text, not in the result: ListHints[1] of the
    // text ends up as data->ListHints[0], because the nameless entry before it was dropped.
    EXPECT_NE(error.find("ListHints[0] has no levelName"), std::string::npos) << error;
    EXPECT_NE(error.find("ListHints[1].ListItems[0]"), std::string::npos) << error;
    EXPECT_NE(error.find("ListPos[0]"), std::string::npos) << error;
}

TEST(HintData, TextThatIsNotAnObjectGivesNone) {
    for (const char* text : {"", "not json", "[1, 2]", "42"}) {
        std::string error;
        EXPECT_FALSE(HintData::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty());
    }
    // An object without ListHints is valid and simply has no levels.
    EXPECT_TRUE(HintData::Parse("{}")->ListHints.empty());
}

TEST(HintData, AFileNestedFarTooDeepGivesNone) {
    // With 100000 open brackets, a parser that recurses without a limit could run out of stack;
    // the text has to be refused with a message instead.
    const std::string text = R"({"ListHints": [{"levelName": "level_1", "ListItems": )" + std::string(100000, '[') +
                             std::string(100000, ']') + "}]}";
    std::string error;
    EXPECT_FALSE(HintData::Parse(text, &error));
    EXPECT_NE(error.find("is nested deeper than 64"), std::string::npos) << error.substr(0, 200);
}

}  // namespace
