#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// One member of a plain record: its JSON name and where its value lives.
struct JsonField {
    std::string_view name;
    std::variant<int*, float*, bool*, std::string*> value;
};

// The engine's JSON form of plain records: one compact object (no
// whitespace) whose members are the record's fields in declaration order.
// A record lists its fields once, for writing and reading alike:
//
//   struct UserData {
//       int failCount = 0;
//       bool firstOpen = true;
//       auto Fields() { return std::array{Engine::JsonField{"failCount", &failCount},
//                                         Engine::JsonField{"firstOpen", &firstOpen}}; }
//   };
//   std::string text = JsonRecord::Write(user);          // {"failCount":0,"firstOpen":true}
//   std::optional<UserData> back = JsonRecord::Read<UserData>(text);
//
// Reading is lenient where stored data may be older or damaged: a member
// that is missing keeps the field's default, unknown members are ignored, and
// a member of the wrong type (or an integer outside 32 bits) keeps the default
// with an error on stderr. Only a text that is not a JSON object gives none.
class JsonRecord final {
public:
    template <class Record>
    static std::string Write(Record record) {
        return WriteFields(record.Fields());
    }
    template <class Record>
    static std::optional<Record> Read(std::string_view text, Record defaults = Record{}) {
        if (!ReadFields(text, defaults.Fields())) return std::nullopt;
        return defaults;
    }

    static std::string WriteFields(std::span<const JsonField> fields);
    // False (and the fields untouched) when the text is not a JSON object.
    static bool ReadFields(std::string_view text, std::span<const JsonField> fields);

    // Any JSON text; none, with the parser's reason on stderr, when malformed.
    static std::optional<nlohmann::ordered_json> Parse(std::string_view text);
    // Compact text; invalid UTF-8 in strings is replaced rather than thrown on.
    static std::string Dump(const nlohmann::ordered_json& value);
};

}  // namespace Engine
