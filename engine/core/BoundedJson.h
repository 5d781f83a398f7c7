#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

// Every JSON the game reads comes from a file someone may have edited or
// damaged. Parsing, destroying and printing a value all recurse over its
// nesting, so a value nested thousands deep crashes the game; one of many
// megabytes stalls it. Text past either limit is refused before it is parsed.
class BoundedJson final {
public:
    BoundedJson() = delete;

    // Deeper than any file the game writes or ships (a skeleton's keys reach 5).
    static constexpr int kMaxDepth = 64;
    // Far above the largest level, skeleton or hint file.
    static constexpr size_t kMaxBytes = 16 * 1024 * 1024;

    // Why `text` is refused before parsing ("is nested deeper than 64 ..."), or
    // empty when it is within both limits. Linear, and no recursion.
    static std::string Check(std::string_view text, size_t maxBytes = kMaxBytes);

    // The parsed value, or none with `error` set, worded to follow the name of
    // what was read ("is not valid JSON: ..."): a limit, malformed JSON or a
    // number no double holds. The message quotes no part of the value.
    template <typename Json = nlohmann::ordered_json>
    static std::optional<Json> Parse(std::string_view text, std::string& error, size_t maxBytes = kMaxBytes) {
        error = Check(text, maxBytes);
        if (!error.empty()) return std::nullopt;
        try {
            return Json::parse(text);
        } catch (const typename Json::exception& e) {
            error = std::string("is not valid JSON: ") + e.what();
            return std::nullopt;
        }
    }
};

}  // namespace Engine
