#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// The player's persistent map from text keys to integers, floats and texts,
// kept in one SQLite file with an in-memory cache in front: reads never touch
// the file after opening. Writes wait in the cache until Flush() commits
// them in one short transaction, so the file is never held between flushes
// and another process may read or write it then; a flushed value survives
// the process being killed, and a clean Close() (or the destructor) commits
// too, so only a crash loses unflushed writes.
//
// Values keep their type: reading a key with another type's getter gives the
// caller's default (HasKey still says it exists); setting a key with another
// type replaces the value and its type.
//
// A file that is not a usable store (not a database, damaged, another schema,
// unreadable) is renamed to "<name>.corrupt-<UTC timestamp>" and a fresh store
// starts from defaults. When no file can be used at all (read-only folder,
// disk error, file held by another process) the store runs memory-only for
// this run; a file that can be read but not written still gives its values.
// Every such case is reported on stderr; none of them throws.
//
// Main thread only; one store per file per process.
class KeyValueStore final {
public:
    // Pass as path for a store that lives in memory only (tests, fallbacks).
    static constexpr std::string_view kMemory = ":memory:";

    explicit KeyValueStore(std::filesystem::path path);
    static KeyValueStore InMemory() { return KeyValueStore(std::filesystem::path(kMemory)); }
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    ~KeyValueStore();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    // NaN cannot be stored (SQLite keeps it as NULL): it is refused with an error.
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every write since the last flush. False when nothing could be
    // written to the file (memory-only store, disk error, the file held by
    // another process); the values stay in memory and the next flush tries
    // again.
    bool Flush();
    // Commits and closes the file. The store keeps answering from memory
    // afterwards but persists nothing more.
    void Close();

    // True while writes reach a file; false for memory-only stores.
    bool persistent() const { return db_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

    // Called with the key after each set or delete (the trace records them).
    void SetWriteListener(std::function<void(std::string_view key)> listener) { listener_ = std::move(listener); }
    // Called with each key a flush has just committed, set or deleted.
    void SetFlushListener(std::function<void(std::string_view key)> listener) { flushListener_ = std::move(listener); }

private:
    using Value = std::variant<int, float, std::string>;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    // Damaged: the file is not a usable store and may be moved aside.
    // ReadOnly: its values are loaded but it cannot be written.
    enum class OpenResult { Ok, Damaged, ReadOnly, Failed };
    void Open();
    OpenResult TryOpen(bool existed, std::string& why, bool snapshot = false);
    bool MoveAside(std::string& movedTo);
    int CheckSchema(bool& needsTable, std::string& why);
    int LoadAll(std::string& why);
    int Prepare();
    void CloseDatabase();

    template <class T>
    const T* Find(std::string_view key) const;
    void Store(std::string_view key, Value value);
    bool WritePending();
    bool Step(sqlite3_stmt* statement, std::string_view what);
    bool WriteEntry(std::string_view key, const Value& value);
    bool DeleteEntry(std::string_view key);
    void Rollback();
    void Notify(std::string_view key) const;

    std::filesystem::path path_;
    Cache cache_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    // Keys set or deleted since the last commit, and whether everything was
    // deleted before them; a failed flush keeps them for the next.
    std::set<std::string, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
    std::function<void(std::string_view)> listener_;
    std::function<void(std::string_view)> flushListener_;
};

}  // namespace Engine
