/*
 * Tests a JSON parser that limits nesting depth and text size. Parse returns a result that tests
 * as true or false and fills an error string, which stays empty on success. The cases sit on both
 * sides of the limits and check that messages do not leak text from the input.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/BoundedJson.h"

using Engine::BoundedJson;

namespace {

// Writes all the openings and then all the closings, so Nested(2) is "[[]]".
std::string Nested(int depth, const std::string& open = "[", const std::string& close = "]") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(BoundedJson, TextWithinTheLimitsParses) {
    // Each opening is 5 characters long, so the insertion point is right after the last one. The
    // "{}" gives the innermost key a value, without which the text would be invalid, and adds the
    // final level to reach exactly kMaxDepth.
    const std::string deepObjects = Nested(BoundedJson::kMaxDepth - 1, "{\"k\":", "}").insert(
        static_cast<size_t>(BoundedJson::kMaxDepth - 1) * 5, "{}");
    for (const std::string& text : {Nested(BoundedJson::kMaxDepth), std::string(R"({"a": [1, {"b": "[[[{{{"}]})"),
                                    deepObjects}) {
        SCOPED_TRACE(text.substr(0, 40));
        std::string error;
        EXPECT_TRUE(BoundedJson::Parse(text, error)) << error;
        EXPECT_EQ(error, "");
    }
}

TEST(BoundedJson, RefusalsNameTheirCauseAndQuoteNoValue) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // Placed inside faulty texts so that the loop can check that no message repeats it.
    const std::string secret = "\"secret-value\"";
    // In the first row 64 brackets fill bytes 0 to 63, so the one that goes too deep is at byte
    // 64. 1e400 is correct JSON grammar but exceeds the largest double, about 1.8e308.
    const Case cases[] = {
        {"one level too deep", Nested(BoundedJson::kMaxDepth + 1), "is nested deeper than 64 levels at byte 64"},
        {"far too deep", Nested(200000), "is nested deeper than 64"},
        {"objects too deep", "{\"a\":" + Nested(BoundedJson::kMaxDepth, "{\"b\":[", "]}") + "}", "is nested deeper"},
        {"a number no double holds", "[" + secret + ", 1e400]", "is not valid JSON"},
        {"malformed", "{" + secret + ": ", "is not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(BoundedJson::Parse(c.text, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.find("secret-value"), std::string::npos) << error;
    }
}

TEST(BoundedJson, TextPastTheSizeLimitIsRefusedUnread) {
    std::string error;
    // The text is 9 bytes long. A limit of 8 refuses it and a limit of 9 accepts it, so the limit
    // itself is allowed.
    EXPECT_FALSE(BoundedJson::Parse("[1, 2, 3]", error, 8));
    EXPECT_EQ(error, "is 9 bytes, more than the 8 allowed");
    EXPECT_TRUE(BoundedJson::Parse("[1, 2, 3]", error, 9));
}

TEST(BoundedJson, BracketsInsideStringsDoNotCount) {
    // The escaped quote in the middle does not end the string. A depth count that took it for the
    // end would see the 1000 braces after it as nesting.
    const std::string deepString = "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]";
    std::string error;
    EXPECT_TRUE(BoundedJson::Parse(deepString, error)) << error;
}

}  // namespace
