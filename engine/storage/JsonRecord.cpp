#include "engine/storage/JsonRecord.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

// A float widened to the double with the same shortest decimal form, so 0.1f
// is written as 0.1 and not as 0.10000000149011612.
double ShortestDouble(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double widened = value;
    std::from_chars(text, written.ptr, widened);
    return widened;
}

nlohmann::ordered_json ToJson(const JsonField& field) {
    return std::visit(
        [](auto* value) -> nlohmann::ordered_json {
            using T = std::remove_pointer_t<decltype(value)>;
            if constexpr (std::is_same_v<T, float>) {
                // JSON has no NaN or infinity; null reads back as the default.
                if (!std::isfinite(*value)) return nullptr;
                return ShortestDouble(*value);
            } else {
                return *value;
            }
        },
        field.value);
}

// True when the member had the field's type and was stored into it.
bool FromJson(const nlohmann::ordered_json& member, const JsonField& field) {
    return std::visit(
        [&](auto* value) {
            using T = std::remove_pointer_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int>) {
                if (!member.is_number_integer()) return false;
                if (member.is_number_unsigned()) {
                    const auto number = member.get<std::uint64_t>();
                    if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
                    *value = static_cast<int>(number);
                    return true;
                }
                const auto number = member.get<std::int64_t>();
                if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return false;
                *value = static_cast<int>(number);
                return true;
            } else if constexpr (std::is_same_v<T, float>) {
                if (!member.is_number()) return false;
                // Beyond a float's range it would be infinite, which writes back as null.
                const auto number = static_cast<float>(member.get<double>());
                if (!std::isfinite(number)) return false;
                *value = number;
                return true;
            } else if constexpr (std::is_same_v<T, bool>) {
                if (!member.is_boolean()) return false;
                *value = member.get<bool>();
                return true;
            } else {
                if (!member.is_string()) return false;
                *value = member.get<std::string>();
                return true;
            }
        },
        field.value);
}

// A member as an error message shows it: a scalar as written, a container only
// by its kind and size, so a message never walks a value of someone's making.
std::string Shown(const nlohmann::ordered_json& value) {
    if (value.is_array()) return "an array of " + std::to_string(value.size());
    if (value.is_object()) return "an object of " + std::to_string(value.size());
    return JsonRecord::Dump(value).substr(0, 80);
}

}  // namespace

std::string JsonRecord::WriteFields(std::span<const JsonField> fields) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const JsonField& field : fields) object[std::string(field.name)] = ToJson(field);
    return Dump(object);
}

bool JsonRecord::ReadFields(std::string_view text, std::span<const JsonField> fields) {
    const auto parsed = Parse(text);
    if (!parsed) return false;
    if (!parsed->is_object()) {
        Log::Error("JSON record is not an object: " + std::string(text.substr(0, 80)));
        return false;
    }
    for (const JsonField& field : fields) {
        const auto member = parsed->find(std::string(field.name));
        if (member == parsed->end()) continue;
        if (!FromJson(*member, field)) {
            Log::Error("JSON record member \"" + std::string(field.name) + "\" has the wrong type or range (" +
                       Shown(*member) + "); keeping its default");
        }
    }
    return true;
}

std::optional<nlohmann::ordered_json> JsonRecord::Parse(std::string_view text) {
    std::string error;
    std::optional<nlohmann::ordered_json> parsed = BoundedJson::Parse(text, error);
    if (!parsed) Log::Error("malformed JSON: the record " + error);
    return parsed;
}

std::string JsonRecord::Dump(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Engine
