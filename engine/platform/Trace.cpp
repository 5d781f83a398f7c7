/*
 * Turns happenings into JSON entries, kept in a growing list and, when a file is open, written
 * there as lines. The other Record overloads end in the one taking JSON, which builds the entry
 * before taking the mutex, so the lock covers only the write and the append. File, list and
 * changes of the on flag are guarded by that mutex.
 */
#include "engine/platform/Trace.h"

#include <atomic>
#include <cmath>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
struct TraceState {
    std::mutex mutex;
    // Atomic so that IsOn can read it without the mutex.
    std::atomic<bool> on{false};
    std::ofstream file;
    std::vector<nlohmann::ordered_json> entries;
};

TraceState& TraceStore() {
    static TraceState state;
    return state;
}

double GameSeconds() {
    // For example 1.23456 becomes 1234.56, rounds to 1235 and is recorded as 1.235.
    if (!World::HasCurrent()) return 0.0;
    // Milliseconds are enough to order happenings and keep lines readable.
    return std::round(World::Current().time().time * 1000.0) / 1000.0;
}
}  // namespace

bool Trace::Open(const std::filesystem::path& path) {
    TraceState& s = TraceStore();
    std::lock_guard lock(s.mutex);
    s.file.close();
    // Closing a stream that has no file sets its fail bit. Clearing it lets the test below judge
    // the open alone.
    s.file.clear();
    s.file.open(path, std::ios::out | std::ios::trunc);
    if (!s.file) {
        Log::Error("cannot open the trace file " + path.string());
        s.on = false;
        return false;
    }
    s.on = true;
    return true;
}

void Trace::OpenInMemory() {
    TraceState& s = TraceStore();
    std::lock_guard lock(s.mutex);
    // With the file closed, Record skips the write and only appends to the list.
    s.file.close();
    s.on = true;
}

void Trace::Close() {
    TraceState& s = TraceStore();
    std::lock_guard lock(s.mutex);
    s.on = false;
    s.file.close();
}

// Relaxed order is enough because Record tests the flag again under the mutex before it touches
// shared data.
bool Trace::IsOn() { return TraceStore().on.load(std::memory_order_relaxed); }

void Trace::Record(std::string_view kind) { Record(kind, nlohmann::ordered_json::object()); }

namespace {
template <class Fields>
nlohmann::ordered_json ToJson(const Fields& fields) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const TraceField& field : fields) {
        // Each alternative is stored as its own JSON type, so a bool stays a bool and nullptr
        // becomes null. A repeated key keeps its last value.
        std::visit([&](const auto& value) { object[field.key] = value; }, field.value);
    }
    return object;
}
}  // namespace

void Trace::Record(std::string_view kind, std::initializer_list<TraceField> fields) {
    // Testing here spares the conversion to JSON while tracing is off.
    if (IsOn()) Record(kind, ToJson(fields));
}

void Trace::Record(std::string_view kind, const std::vector<TraceField>& fields) {
    if (IsOn()) Record(kind, ToJson(fields));
}

void Trace::Record(std::string_view kind, const nlohmann::ordered_json& fields) {
    if (!IsOn()) return;
    nlohmann::ordered_json entry;
    // The ordered JSON type keeps insertion order, so these two lead every line.
    entry["t"] = GameSeconds();
    entry["kind"] = kind;
    if (fields.is_object()) {
        for (const auto& [key, value] : fields.items()) {
            if (key != "t" && key != "kind") entry[key] = value;
        }
    } else if (!fields.is_null()) {
        entry["value"] = fields;
    }
    // Invalid UTF-8 in a field must not throw out of a recorder.
    std::string line = entry.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    TraceState& s = TraceStore();
    std::lock_guard lock(s.mutex);
    // Close may have run since the first test, and nothing may be added after it.
    if (!s.on) return;
    if (s.file.is_open()) {
        s.file << line << '\n';
        s.file.flush();  // a killed run keeps every line written so far
    }
    s.entries.push_back(std::move(entry));
}

std::vector<nlohmann::ordered_json> Trace::Entries(size_t from) {
    TraceState& s = TraceStore();
    std::lock_guard lock(s.mutex);
    // With three entries, from = 1 copies the last two, while 3 or more gives an empty list
    // instead of an iterator past the end.
    if (from >= s.entries.size()) return {};
    return {s.entries.begin() + static_cast<std::ptrdiff_t>(from), s.entries.end()};
}

size_t Trace::EntryCount() {
    TraceState& s = TraceStore();
    std::lock_guard lock(s.mutex);
    return s.entries.size();
}

void Trace::Clear() {
    TraceState& s = TraceStore();
    std::lock_guard lock(s.mutex);
    // Indices start again at 0, so a caller polling with Entries must restart its own. The file
    // keeps its lines.
    s.entries.clear();
}

}  // namespace Engine
