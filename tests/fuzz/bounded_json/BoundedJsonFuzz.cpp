/*
 * Feeds arbitrary bytes to the bounded JSON parser, under its default limit and a small one, and
 * traps when value and error disagree.
 */
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto value = Engine::BoundedJson::Parse(text, error);
    // Exactly one must be set: a value together with an error traps, and so does neither.
    if (value.has_value() == !error.empty()) __builtin_trap();
    // The replace handler keeps dump from throwing on invalid UTF-8.
    if (value) (void)value->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // A small size limit is the other path through the check.
    (void)Engine::BoundedJson::Parse<nlohmann::json>(text, error, 64);
    return 0;
}
