#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

// JSON laid out for people who edit it by hand: whatever fits on a line of
// 120 (a point, rectangle or colour, a short object of such) stays on one
// line, a long list of numbers flows over lines of its own, and the rest is
// indented by two.
// A number that came from a float is written with the fewest digits that read
// back as the same float ("0.15", not "0.15000000596046448").
class JsonText final {
public:
    JsonText() = delete;

    // The text of `value`, ending in a newline.
    static std::string Write(const nlohmann::ordered_json& value);
    // `value` laid out to stand at `column` of a file laid out like this: its
    // later lines start with `column` spaces more; no newline at the end.
    static std::string WriteAt(const nlohmann::ordered_json& value, int column);
    // Every number that is not an integer rounded to float precision: data the
    // game reads as floats, with the digits a float cannot hold dropped.
    static nlohmann::ordered_json FloatPrecision(const nlohmann::ordered_json& value);
};

}  // namespace Engine
