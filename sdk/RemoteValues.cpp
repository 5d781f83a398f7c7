/*
 * Converts between JSON text and a map of typed values, and reads single values as a whole number
 * or as text. Parsing keeps the type each item has in the JSON; conversion to what a caller wants
 * waits until AsLong or AsString. The first item that does not fit ends the parse with the reason
 * in `error`.
 */
#include "sdk/RemoteValues.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"

namespace Sdk {

namespace {

using Json = nlohmann::json;

// The unsigned test comes first because the library's integer test is true for unsigned numbers
// too. Null, arrays and objects give none.
std::optional<RemoteConfigClient::Value> FromJson(const Json& json) {
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        // Past int64: kept as a double so a read refuses it instead of wrapping.
        if (value > static_cast<std::uint64_t>(INT64_MAX)) return static_cast<double>(value);
        return static_cast<std::int64_t>(value);
    }
    if (json.is_number_integer()) return json.get<std::int64_t>();
    if (json.is_number_float()) return json.get<double>();
    if (json.is_boolean()) return json.get<bool>();
    if (json.is_string()) return json.get<std::string>();
    return std::nullopt;
}

}  // namespace

std::optional<RemoteConfigClient::Values> RemoteValues::Parse(std::string_view text, std::string& error) {
    const auto json = Engine::BoundedJson::Parse<Json>(text, error, kMaxBytes);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        error = "is not a JSON object of values";
        return std::nullopt;
    }
    RemoteConfigClient::Values values;
    for (const auto& [key, item] : json->items()) {
        auto value = FromJson(item);
        if (!value) {
            error = "holds a value that is not a number, text or true/false";  // the key may be anything: not quoted
            return std::nullopt;
        }
        values.emplace(key, std::move(*value));
    }
    return values;
}

std::string RemoteValues::Write(const RemoteConfigClient::Values& values) {
    Json json = Json::object();
    for (const auto& [key, value] : values) {
        // Each value is stored under its held type, so 30 is written as 30 and the double 30.0 as
        // 30.0, and both parse back to the same type.
        std::visit([&](const auto& v) { json[key] = v; }, value);
    }
    return json.dump();
}

std::optional<std::int64_t> RemoteValues::AsLong(const RemoteConfigClient::Value& value) {
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return *whole;
    if (const auto* real = std::get_if<double>(&value)) {
        // 30.0 is thirty; 2.5 or 1e30 is no whole 64-bit number.
        if (std::isfinite(*real) && std::trunc(*real) == *real && std::fabs(*real) < 9.2e18) {
            return static_cast<std::int64_t>(*real);
        }
        return std::nullopt;
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        std::int64_t parsed = 0;
        const char* end = text->data() + text->size();
        const auto [at, ec] = std::from_chars(text->data(), end, parsed);
        // The number must fill the whole text: "42" gives 42, while "42 ", "+42", "2.5" and an
        // out-of-range number give none.
        if (ec == std::errc() && at == end && !text->empty()) return parsed;
    }
    // Booleans end here too: true is not read as 1.
    return std::nullopt;
}

std::string RemoteValues::AsString(const RemoteConfigClient::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    // Only a double is left; 30.0 becomes "30.0", where the integer 30 gives "30".
    return Json(std::get<double>(value)).dump();
}

}  // namespace Sdk
