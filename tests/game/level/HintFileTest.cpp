/*
 * Checks how one level's entry is put into the text of a hint file. WithLevel works on text and
 * SaveLevel on a file; both give an error and no result when the content is no hint file. The
 * comparisons are made on bytes as well as on parsed data, because an edit must leave the other
 * entries' spacing and number forms as they were written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/JsonText.h"
#include "game/level/HintData.h"
#include "game/level/HintFile.h"

namespace {

using Halvex::Plink::HintFile;
using Halvex::Plink::HintLevel;

// A trail of two points for cat 0 and one of a single point for cat 1; x is the one coordinate the
// tests vary.
HintLevel Level(const std::string& name, float x = 0.35f) {
    return {name, {{0, {{{-2.0f, -4.0f}}, {{x, 5.0f}}}}, {1, {{{2.0f, -4.0f}}}}}};
}

// The layout the shipped hint file has: hand-edited content, a newline at the end.
std::string Shipped(const nlohmann::ordered_json& data) { return Engine::JsonText::Write(data); }

const char* kHead = "{\n \"ListHints\": [\n  ";
const char* kFirst = R"({"levelName": "level_1", "ListItems": [{"itemIndex": 0, "ListPos": [{"pos": {"x": 0, "y": -5.5}}]}]})";
const char* kTarget = "{\n   \"levelName\": \"level_2\",\n   \"ListItems\": []\n  }";
// Everything here would change if the file were parsed and written anew: the three spaces after a
// comma, 4.0 and 1e1 as number forms, the extra note key. The second level_2 entry catches an edit
// that replaces the last match or both.
const char* kRest = R"(,
  {"levelName": "level_2", "ListItems": [], "note": "a second entry of the name is not the one replaced"},
  {"levelName": "level_3",   "ListItems": [{"itemIndex": 0, "ListPos": [{"pos": {"x": 4.0, "y": 1e1}}]}]}
 ]
}
)";

TEST(HintFileEdit, ReplacesOnlyTheFirstEntryOfTheLevelAndKeepsEveryOtherByte) {
    const std::string head = std::string(kHead) + kFirst + ",\n  ";
    const std::string text = head + kTarget + kRest;
    std::string error;
    const auto out = HintFile::WithLevel(text, Level("level_2"), &error);
    ASSERT_TRUE(out) << error;
    EXPECT_EQ(out->substr(0, head.size()), head);
    ASSERT_GT(out->size(), std::string(kRest).size());
    EXPECT_EQ(out->substr(out->size() - std::string(kRest).size()), kRest);

    // What lies between the unchanged head and the unchanged rest is the new entry. The size check
    // above keeps the unsigned subtraction for the rest from wrapping round when the output is too
    // short.
    const std::string entry = out->substr(head.size(), out->size() - head.size() - std::string(kRest).size());
    EXPECT_EQ(entry, R"({
    "levelName": "level_2",
    "ListItems": [
      {"itemIndex": 0, "ListPos": [{"pos": {"x": -2, "y": -4}}, {"pos": {"x": 0.35, "y": 5}}]},
      {"itemIndex": 1, "ListPos": [{"pos": {"x": 2, "y": -4}}]}
    ]
  })");
    const auto data = Halvex::Plink::HintData::Parse(*out);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->ListHints.size(), 4u);
    EXPECT_EQ(data->Find("level_2")->ListItems.size(), 2u);
}

TEST(HintFileEdit, ANewLevelIsAddedAtTheEndInTheFilesLayout) {
    const nlohmann::ordered_json shipped = nlohmann::ordered_json::parse(
        R"({"ListHints": [{"levelName": "level_1", "ListItems": [{"itemIndex": 0, "ListPos": [{"pos": {"x": 0, "y": -5.5}}, {"pos": {"x": 0, "y": 5}}]}]}]})");
    const std::string text = Shipped(shipped);
    const auto out = HintFile::WithLevel(text, Level("level_9"));
    ASSERT_TRUE(out);
    const std::string kept = text.substr(0, text.rfind("}\n  ]"));  // up to the end of the last entry
    EXPECT_EQ(out->substr(0, kept.size()), kept);
    const auto whole = nlohmann::ordered_json::parse(*out);
    // Parsing the result and writing it in the shipped layout gives the same bytes back, so the
    // added entry has the same indents and number forms as the old ones.
    EXPECT_EQ(*out, Shipped(whole)) << "the file keeps one layout throughout";
    EXPECT_EQ(whole["ListHints"].size(), 2u);
    EXPECT_EQ(whole["ListHints"][1]["levelName"], "level_9");
}

TEST(HintFileEdit, OtherShapesOfValidFilesTakeTheEntryToo) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const char* entry = R"({"levelName":"a","ListItems":[{"itemIndex":0,"ListPos":[{"pos":{"x":-2.0,"y":-4.0}},{"pos":{"x":0.35,"y":5.0}}]},{"itemIndex":1,"ListPos":[{"pos":{"x":2.0,"y":-4.0}}]}]})";
    const std::string compactOther = R"({"ListHints":[{"levelName":"b","ListItems":[]}]})";
    const Case cases[] = {
        {R"({"ListHints":[]})", nullptr},
        {"{}", nullptr},
        {R"({"version":2})", nullptr},
        {compactOther.c_str(), nullptr},
    };
    // Matched to cases by index. A missing ListHints is added after the keys already there, as
    // with version, and a file on one line gets its entry without spaces and with -2.0 where the
    // laid-out form has -2.
    const std::string expected[] = {
        std::string(R"({"ListHints":[)") + entry + "]}",
        std::string(R"({"ListHints":[)") + entry + "]}",
        std::string(R"({"version":2,"ListHints":[)") + entry + "]}",
        std::string(R"({"ListHints":[{"levelName":"b","ListItems":[]},)") + entry + "]}",
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        const auto out = HintFile::WithLevel(cases[i].text, Level("a"));
        ASSERT_TRUE(out);
        EXPECT_EQ(*out, expected[i]);
    }
    // No file yet, or a blank one: a new file in the shipped layout.
    for (const char* blank : {"", " \n"}) {
        const auto out = HintFile::WithLevel(blank, Level("a"));
        ASSERT_TRUE(out);
        EXPECT_EQ(*out, Shipped(nlohmann::ordered_json::parse(*out)));
    }
}

TEST(HintFileEdit, AFileThatIsNotAHintFileIsLeftAsItIs) {
    const auto path = std::filesystem::temp_directory_path() / ("whiskerby-hintfile-" + std::to_string(::getpid()) + ".json");
    // Broken JSON, a top-level array, a ListHints that is no array, and plain words: the edit must
    // fail for these, and the file on disk must keep its bytes.
    for (const char* text : {"{\"ListHints\": [", "[1]", "{\"ListHints\": {}}", "nonsense"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(HintFile::WithLevel(text, Level("a"), &error));
        EXPECT_FALSE(error.empty());
        std::ofstream(path, std::ios::binary) << text;
        EXPECT_FALSE(HintFile::SaveLevel(path, Level("a"), &error));
        EXPECT_NE(error.find("not overwritten"), std::string::npos) << error;
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    }
    std::filesystem::remove(path);
    std::string error;
    ASSERT_TRUE(HintFile::SaveLevel(path, Level("a"), &error)) << error;  // a missing file is a new one
    EXPECT_TRUE(std::filesystem::exists(path));
    // Looks for a leftover of the save beside the file: after a successful save, just the file
    // itself may remain.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".saving"));
    std::filesystem::remove(path);
}

TEST(HintFileEdit, PointsAreStoredInHundredthsWithoutNegativeZero) {
    EXPECT_FLOAT_EQ(HintFile::Rounded(0.3449f), 0.34f);
    EXPECT_FLOAT_EQ(HintFile::Rounded(-1.236f), -1.24f);
    EXPECT_EQ(HintFile::Rounded(NAN), 0.0f);
    // -0.001 rounds to zero from below, which as a float would be -0 and be written as -0.0; the
    // text must hold a plain 0.0.
    const auto out = HintFile::WithLevel("{}", Level("a", -0.001f));
    ASSERT_TRUE(out);
    EXPECT_NE(out->find(R"({"x":0.0,"y":5.0})"), std::string::npos) << *out;
}

}  // namespace
