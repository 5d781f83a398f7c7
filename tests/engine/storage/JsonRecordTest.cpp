#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/storage/JsonRecord.h"

using Engine::JsonField;
using Engine::JsonRecord;

namespace {

// Shaped like the records the game stores.
struct UserRecord {
    int failCount = 0;
    int appOpenCount = 0;
    bool firstOpen = true;
    auto Fields() {
        return std::array{JsonField{"failCount", &failCount}, JsonField{"appOpenCount", &appOpenCount},
                          JsonField{"firstOpen", &firstOpen}};
    }
};

struct LevelRecord {
    int LastProcessing = 0;
    int Current = 0;
    int LastWin = -1;
    int Count = 0;
    std::string LevelsSkip = ";";
    auto Fields() {
        return std::array{JsonField{"LastProcessing", &LastProcessing}, JsonField{"Current", &Current},
                          JsonField{"LastWin", &LastWin}, JsonField{"Count", &Count},
                          JsonField{"LevelsSkip", &LevelsSkip}};
    }
};

struct PointRecord {
    float x = 0.0f;
    float y = 0.0f;
    auto Fields() { return std::array{JsonField{"x", &x}, JsonField{"y", &y}}; }
};

template <class Record>
std::string RoundTrip(const std::string& text) {
    const std::optional<Record> record = JsonRecord::Read<Record>(text);
    return record ? JsonRecord::Write(*record) : "<did not parse>";
}

}  // namespace

TEST(JsonRecord, NewRecordsWriteTheirDefaultsCompactlyInDeclarationOrder) {
    EXPECT_EQ(JsonRecord::Write(UserRecord{}), R"({"failCount":0,"appOpenCount":0,"firstOpen":true})");
    EXPECT_EQ(JsonRecord::Write(LevelRecord{.Count = 40}),
              R"({"LastProcessing":0,"Current":0,"LastWin":-1,"Count":40,"LevelsSkip":";"})");
}

TEST(JsonRecord, StoredTextsRoundTripByteExact) {
    for (const std::string text : {R"({"failCount":0,"appOpenCount":0,"firstOpen":true})",
                                   R"({"failCount":12,"appOpenCount":-3,"firstOpen":false})",
                                   R"({"failCount":2147483647,"appOpenCount":-2147483648,"firstOpen":false})"}) {
        EXPECT_EQ(RoundTrip<UserRecord>(text), text);
    }
    for (const std::string text :
         {R"({"LastProcessing":4,"Current":3,"LastWin":-1,"Count":40,"LevelsSkip":";3;7;"})",
          R"({"LastProcessing":0,"Current":0,"LastWin":-1,"Count":40,"LevelsSkip":"quote \" slash \\ tab \t é"})"}) {
        EXPECT_EQ(RoundTrip<LevelRecord>(text), text);
    }
    for (const std::string text : {R"({"x":0.1,"y":-2.5})", R"({"x":1e+20,"y":3.4028235e+38})"}) {
        EXPECT_EQ(RoundTrip<PointRecord>(text), text);
    }
}

TEST(JsonRecord, AFloatBeyondItsRangeKeepsItsDefault) {
    testing::internal::CaptureStderr();
    const auto point = JsonRecord::Read<PointRecord>(R"({"x":1e39,"y":-1e300})", PointRecord{.x = 2.0f, .y = 3.0f});
    const std::string message = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(point.has_value());
    EXPECT_EQ(JsonRecord::Write(*point), R"({"x":2.0,"y":3.0})");
    EXPECT_NE(message.find("\"x\" has the wrong type or range"), std::string::npos) << message;
}

TEST(JsonRecord, TextThatIsNotAnObjectGivesNone) {
    testing::internal::CaptureStderr();
    for (const char* text : {"", "{", "not json", R"({"failCount":1,})", "[1,2]", "42", "\"text\"", "null",
                             "{\"failCount\":1} trailing"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(JsonRecord::Read<UserRecord>(text).has_value(), false);
    }
    EXPECT_EQ(JsonRecord::Parse("{").has_value(), false);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("malformed JSON"), std::string::npos);
}

TEST(JsonRecord, ARecordNestedFarTooDeepGivesNoneWithoutPrintingIt) {
    const std::string text = R"({"failCount": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(JsonRecord::Read<UserRecord>(text).has_value());
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("is nested deeper than 64"), std::string::npos) << message.substr(0, 200);
    EXPECT_LT(message.size(), 200u);
}

TEST(JsonRecord, MissingOrMistypedMembersKeepTheirDefaults) {
    struct Case {
        const char* text;
        int failCount;
        int appOpenCount;
        bool firstOpen;
    };
    const std::vector<Case> cases = {
        {"{}", 0, 0, true},
        {R"({"appOpenCount":5})", 0, 5, true},
        {R"({"failCount":"3","appOpenCount":5,"firstOpen":1})", 0, 5, true},
        {R"({"failCount":3000000000,"appOpenCount":-3000000000})", 0, 0, true},
        {R"({"failCount":1.5,"firstOpen":null})", 0, 0, true},
        {R"({"extra":[1,{"a":2}],"firstOpen":false,"failCount":7})", 7, 0, false},
    };
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto record = JsonRecord::Read<UserRecord>(c.text);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->failCount, c.failCount);
        EXPECT_EQ(record->appOpenCount, c.appOpenCount);
        EXPECT_EQ(record->firstOpen, c.firstOpen);
    }
    testing::internal::GetCapturedStderr();
    // The caller's defaults are the starting point, as when a record is created with a level count.
    EXPECT_EQ(JsonRecord::Read<LevelRecord>("{}", LevelRecord{.Count = 40})->Count, 40);
}

TEST(JsonRecord, ValuesJsonCannotHoldAreWrittenWithoutThrowing) {
    const std::string point = JsonRecord::Write(PointRecord{.x = std::numeric_limits<float>::infinity(), .y = 1.0f});
    EXPECT_EQ(point, R"({"x":null,"y":1.0})");
    testing::internal::CaptureStderr();
    EXPECT_EQ(JsonRecord::Read<PointRecord>(point)->x, 0.0f);
    testing::internal::GetCapturedStderr();

    LevelRecord level;
    level.LevelsSkip = "bad \xff byte";
    EXPECT_EQ(JsonRecord::Write(level), "{\"LastProcessing\":0,\"Current\":0,\"LastWin\":-1,\"Count\":0,"
                                        "\"LevelsSkip\":\"bad \xEF\xBF\xBD byte\"}");
}

TEST(JsonRecord, ParseAndDumpKeepMemberOrder) {
    const auto parsed = JsonRecord::Parse(R"({ "z": 1, "a": [true, null], "m": {"y": "t", "b": 2.5} })");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(JsonRecord::Dump(*parsed), R"({"z":1,"a":[true,null],"m":{"y":"t","b":2.5}})");
}
