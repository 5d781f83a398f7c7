/*
 * Pins the exact text that JsonText produces by comparing it with literal strings, so a change in
 * spacing, line breaks or digit count fails here. Inputs are ordered_json, which keeps keys in
 * insertion order, and the expected strings depend on that. Layout is checked through Write and
 * WriteAt, while FloatPrecision is checked by passing its result on to Write.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/JsonText.h"

using Engine::JsonText;
using Json = nlohmann::ordered_json;

namespace {

TEST(JsonText, ShortPiecesStayOnOneLineAndTheRestIsIndentedByTwo) {
    const Json level = Json::parse(R"({"name": "level_2", "children": [
        {"name": "CatOrange", "use": "prefabs/cat", "position": [-2.6, -5.5]},
        {"name": "Ground", "components": [{"type": "SpriteRenderer", "sprite": {"shapes": [
            {"rect": [-7, -11, 14, 22], "color": "#cfe3a6"}, {"ellipse": [-4.6, 8.9, 0.55, 0.22], "color": "#b9d48e"},
            {"ellipse": [-1.2, 6.3, 0.55, 0.22], "color": "#b9d48e"}]}}]},
        {"name": "Empty", "children": [], "components": {}}]})");
    // Ground is broken up because its shapes together are too long for one line, so the objects
    // and arrays around them open up as well. A single shape fits, and so stays on one line at the
    // depth it ends up at.
    EXPECT_EQ(JsonText::Write(level), R"({
  "name": "level_2",
  "children": [
    {"name": "CatOrange", "use": "prefabs/cat", "position": [-2.6, -5.5]},
    {
      "name": "Ground",
      "components": [
        {
          "type": "SpriteRenderer",
          "sprite": {
            "shapes": [
              {"rect": [-7, -11, 14, 22], "color": "#cfe3a6"},
              {"ellipse": [-4.6, 8.9, 0.55, 0.22], "color": "#b9d48e"},
              {"ellipse": [-1.2, 6.3, 0.55, 0.22], "color": "#b9d48e"}
            ]
          }
        }
      ]
    },
    {"name": "Empty", "children": [], "components": {}}
  ]
}
)");
}

TEST(JsonText, ALongListOfNumbersFlowsOverLinesOfItsOwn) {
    Json outline = Json::array();
    // Multiples of 0.25 are exact in binary, so their text is short. The 40 numbers with
    // separators take about 200 characters, too many for one line of 120.
    for (int i = 0; i < 40; ++i) outline.push_back(i * 0.25);
    // The braces hold a pair whose first element is a string, so nlohmann builds an object with
    // the key "polygon" here, not an array.
    const std::string text = JsonText::Write(Json{{"polygon", outline}});
    EXPECT_TRUE(text.starts_with("{\n  \"polygon\": [\n    0, 0.25, 0.5,")) << text;
    size_t lines = 0;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1, ++lines) {
        EXPECT_LE(end - start, 120u) << text.substr(start, end - start);
    }
    EXPECT_GE(lines, 5u);
    // Whole values such as 1.0 are written as 1 and parse back as integers. nlohmann compares
    // integers and floats by value, so the round trip still counts as equal.
    EXPECT_EQ(Json::parse(text), (Json{{"polygon", outline}}));
}

TEST(JsonText, NumbersAreWrittenWithTheDigitsTheyNeed) {
    struct Case {
        Json value;
        const char* text;
    };
    // 0.15f widened to a double is about 0.150000006, yet the expected text is 0.15.
    const Case cases[] = {
        {Json(static_cast<double>(0.15f)), "0.15"},         // a float: as few digits as read back the same float
        {Json(0.15), "0.15"},
        {Json(-0.14999999999999997), "-0.14999999999999997"},  // a double that is no float keeps its digits
        {Json(5.0), "5"},
        {Json(-0.0), "-0.0"},                                 // "-0" would read back as the integer 0
        {Json(12), "12"},
        {Json("a \"quote\""), R"("a \"quote\"")"},
        {Json(nullptr), "null"},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonText::Write(c.value), std::string(c.text) + "\n") << c.value.dump();
}

TEST(JsonText, FloatPrecisionDropsTheDigitsAFloatCannotHold) {
    const Json data = Json::parse(R"({"x": -0.14999999999999997, "n": 3, "list": [0.1, true, "t"]})");
    const Json rounded = JsonText::FloatPrecision(data);
    EXPECT_EQ(JsonText::Write(rounded), "{\"x\": -0.15, \"n\": 3, \"list\": [0.1, true, \"t\"]}\n");
    // Write prints 5.0 as 5, so the text could not show that n had turned into a float. Its type
    // is checked directly.
    EXPECT_TRUE(rounded["n"].is_number_integer());
}

TEST(JsonText, WriteAtLaysOutAPieceForItsPlaceInAFile) {
    const Json entry = Json::parse(R"({"levelName": "level_1", "ListItems": [{"itemIndex": 0, "ListPos": [
        {"pos": {"x": 0, "y": -5.5}}, {"pos": {"x": 0, "y": -1}}, {"pos": {"x": 0, "y": 5}}]}]})");
    // The first brace gets no indent and no newline follows the last one, so the result can be
    // placed after a key that is already written. ListPos takes 96 characters plus 10 of indent,
    // 106 in total, and stays on one line.
    EXPECT_EQ(JsonText::WriteAt(entry, 4), R"({
      "levelName": "level_1",
      "ListItems": [
        {
          "itemIndex": 0,
          "ListPos": [{"pos": {"x": 0, "y": -5.5}}, {"pos": {"x": 0, "y": -1}}, {"pos": {"x": 0, "y": 5}}]
        }
      ]
    })");
    // Further in, the same entry no longer fits on one line.
    EXPECT_NE(JsonText::WriteAt(entry, 40).find("[\n"), std::string::npos);
}

}  // namespace
