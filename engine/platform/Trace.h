#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/TraceField.h"

namespace Engine {

// The run's trace: one JSON object per happening, {"t": game seconds, "kind":
// ..., fields...}, written as JSON lines to the file the program opened and
// kept in memory for tests and the script runner. With nothing open, Record is
// a cheap no-op; check IsOn() before building costly fields.
// Thread-safe; "t" is the current world's game time, 0 without a world.
class Trace final {
public:
    // The kinds in use; fields per kind are the recorder's.
    static constexpr std::string_view kBus = "bus";
    static constexpr std::string_view kAnalytics = "analytics";
    static constexpr std::string_view kAttribution = "attribution";
    static constexpr std::string_view kState = "state";
    static constexpr std::string_view kPopup = "popup";
    static constexpr std::string_view kAd = "ad";
    static constexpr std::string_view kSound = "sound";
    static constexpr std::string_view kVibrate = "vibrate";
    static constexpr std::string_view kNotification = "notification";
    static constexpr std::string_view kStore = "store";
    static constexpr std::string_view kReview = "review";

    // Starts writing to `path` (truncated) and keeping entries in memory.
    // False, with a message on stderr, when the file cannot be opened.
    static bool Open(const std::filesystem::path& path);
    // Keeps entries in memory only (tests).
    static void OpenInMemory();
    // Stops recording; the entries kept so far stay until Clear().
    static void Close();
    static bool IsOn();

    // `fields` should be an object; its "t" and "kind" members are dropped, a
    // non-object value is recorded under "value".
    static void Record(std::string_view kind, const nlohmann::ordered_json& fields);
    static void Record(std::string_view kind);
    // The same from plain fields, for code that does not include the JSON
    // library; a braced list picks this one.
    static void Record(std::string_view kind, std::initializer_list<TraceField> fields);
    static void Record(std::string_view kind, const std::vector<TraceField>& fields);

    // Copies of the entries from index `from` on, so a caller polling for new
    // ones copies only those and never holds a reference into a growing vector.
    static std::vector<nlohmann::ordered_json> Entries(size_t from = 0);
    static size_t EntryCount();
    static void Clear();
};

}  // namespace Engine
