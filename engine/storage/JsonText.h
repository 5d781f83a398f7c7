#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

// JSON laid out for people who edit it by hand: a point, rectangle, colour or
// any other array of numbers stays on one line, so does any short array or
// object of scalars (and of such arrays), and the rest is indented by two.
// A number that came from a float is written with the fewest digits that read
// back as the same float ("0.15", not "0.15000000596046448").
class JsonText final {
public:
    JsonText() = delete;

    // The text of `value`, ending in a newline.
    static std::string Write(const nlohmann::ordered_json& value);
    // Every number that is not an integer rounded to float precision: data the
    // game reads as floats, with the digits a float cannot hold dropped.
    static nlohmann::ordered_json FloatPrecision(const nlohmann::ordered_json& value);
};

}  // namespace Engine
