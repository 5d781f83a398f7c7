/*
 * Holds typed values in memory and saves them to an SQLite table. Opening loads the whole table
 * into cache_, and getters answer from there alone. Setters and deletes change cache_ at once and
 * note the key in pending_; Flush then writes the noted keys in one transaction, and Close flushes
 * a last time. A null db_ means there is no database to write to: values still work for the run,
 * but nothing is noted and Flush returns false.
 */
#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
// The value column has no declared type, so SQLite keeps each value's own
// storage class (INTEGER, REAL or TEXT), which is the value's type.
constexpr const char* kUpsert =
    "INSERT INTO entries (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

// Errors that mean the file itself is unusable, as opposed to the disk, the
// memory or another process being in the way for now.
bool IsDamage(int rc) {
    // The low byte is the primary result code; the bits above it add detail. 779
    // (SQLITE_CORRUPT_INDEX) & 0xff gives 11, SQLITE_CORRUPT.
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_SCHEMA:
            return true;
        default:
            return false;
    }
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
    // Appends to the file name itself, where the / operator would add a new path component:
    // save.db becomes save.db-wal.
    path += std::string(suffix);
    return path;
}

// The path as the path part of an SQLite file: URI.
std::string UriPath(const std::filesystem::path& path) {
    const std::string plain = std::filesystem::absolute(path).string();
    std::string encoded;
    for (const unsigned char c : plain) {
        // A plain ? or # would end the path part of the URI, so bytes outside this set are
        // escaped: a space is 0x20, giving %20. The unsigned char in the loop keeps isalnum within
        // its valid range for bytes above 127.
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            encoded += static_cast<char>(c);
        } else {
            constexpr char kHex[] = "0123456789ABCDEF";
            encoded += {'%', kHex[c >> 4], kHex[c & 15]};
        }
    }
    return encoded;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // The link itself is looked at, so a dangling symlink counts as existing. So does a path that
    // cannot be examined, for instance for lack of permission; MoveAside then avoids that name.
    const bool exists = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
    return exists || (ec && ec != std::errc::no_such_file_or_directory);
}

// Companion files SQLite keeps next to a database; they belong to it and move with it.
constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path path) : path_(std::move(path)) { Open(); }

KeyValueStore::~KeyValueStore() { Close(); }

void KeyValueStore::Open() {
    if (path_ == kMemory) return;
    const std::string name = "save store " + path_.string() + ": ";
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    if (ec) {
        Log::Error(name + "cannot create its folder (" + ec.message() + "); nothing will be saved this run");
        return;
    }
    std::string why;
    // Must be asked before TryOpen, which creates a missing file.
    const bool existed = Exists(path_);
    OpenResult result = TryOpen(existed, why);
    bool movedAside = false;
    if (result == OpenResult::Damaged) {
        std::string movedTo;
        movedAside = MoveAside(movedTo);
        if (movedAside) {
            Log::Error(name + why + "; moved it to " + movedTo + " and starting from defaults");
            // With existed false a second failure comes back as Failed, never Damaged, so the file
            // is moved aside at most once.
            result = TryOpen(false, why);
        } else {
            why += "; it could not be moved aside, so it is left untouched";
            result = OpenResult::Failed;
        }
    }
    // A file we may read but not write still gives this run the player's values.
    std::string snapshotWhy;
    // Once the old file has been moved, this path no longer holds the player's values, so no
    // snapshot is tried. snapshotWhy is separate so that the log still gives the first failure.
    if (result == OpenResult::Failed && existed && !movedAside &&
        TryOpen(true, snapshotWhy, true) == OpenResult::ReadOnly) {
        result = OpenResult::ReadOnly;
    }
    if (result == OpenResult::ReadOnly) {
        Log::Error(name + "the file cannot be written; its values are loaded but nothing will be saved this run");
    } else if (result != OpenResult::Ok) {
        Log::Error(name + why + "; nothing will be saved this run");
    }
}

KeyValueStore::OpenResult KeyValueStore::TryOpen(bool existed, std::string& why, bool snapshot) {
    // Every failure closes the connection and drops entries loaded halfway. Only a file that
    // existed before, opened normally, can be reported as Damaged and so be moved. The text is
    // taken by value because callers pass why itself, which is overwritten here.
    auto fail = [&](int rc, std::string what) {
        why = what + " (" + sqlite3_errstr(rc) + ")";
        CloseDatabase();
        cache_.clear();
        return existed && !snapshot && IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    };
    // A snapshot reads the main file as it stands, without the locks and the
    // shared-memory file that a read-only folder cannot hold; commits still
    // in the journal of a crashed run are not seen.
    int rc = snapshot ? sqlite3_open_v2(("file:" + UriPath(path_) + "?immutable=1").c_str(), &db_,
                                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                      : sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open the file");
    // Another running copy of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(db_, 200);

    // Everything up to loading only reads, so a file we move aside keeps its bytes.
    bool needsTable = false;
    if (rc = CheckSchema(needsTable, why); rc != SQLITE_OK) return fail(rc, why);
    if (rc = needsTable ? SQLITE_OK : LoadAll(why); rc != SQLITE_OK) return fail(rc, why);
    // SQLite may fall back to a read-only connection when writing is not allowed. The loaded
    // cache_ is kept, unlike in fail, while the null db_ keeps later changes in memory.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        CloseDatabase();
        return OpenResult::ReadOnly;
    }
    // WAL with synchronous=NORMAL: a commit survives a killed process; only
    // power loss may drop the last commits, and the file never corrupts.
    rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && needsTable) rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot write to the file");
    // Comes after the table is created, since preparing a statement that names entries fails
    // without it.
    if (rc = Prepare(); rc != SQLITE_OK) return fail(rc, "cannot prepare its statements");
    return OpenResult::Ok;
}

// Accepts an empty database (the table is then created) or one whose
// "entries" table has exactly the columns (key, value). SQLITE_SCHEMA
// stands for "another schema".
int KeyValueStore::CheckSchema(bool& needsTable, std::string& why) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    // One step is enough: the first row is "ok" for a sound database and otherwise describes a
    // problem. No row at all is reported as corruption below.
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    const bool healthy =
        rc == SQLITE_ROW && std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) {
        why = "cannot read the file";
        return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    }
    if (!healthy) {
        why = "the database is damaged";
        return SQLITE_CORRUPT;
    }

    std::vector<std::string> tables, columns;
    auto collect = [&](const char* sql, std::vector<std::string>& into) {
        sqlite3_stmt* query = nullptr;
        int result = sqlite3_prepare_v2(db_, sql, -1, &query, nullptr);
        // Resetting result to SQLITE_OK after each row keeps the loop going. It ends on
        // SQLITE_DONE, which is returned as success, or on an error, which is passed on.
        while (result == SQLITE_OK && (result = sqlite3_step(query)) == SQLITE_ROW) {
            into.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
            result = SQLITE_OK;
        }
        sqlite3_finalize(query);
        return result == SQLITE_DONE ? SQLITE_OK : result;
    };
    // A view or an index may carry the table's name: then the file is not ours either.
    std::vector<std::string> entriesTypes;
    rc = collect("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", tables);
    if (rc == SQLITE_OK) rc = collect("SELECT type FROM sqlite_schema WHERE name = 'entries'", entriesTypes);
    if (rc == SQLITE_OK) rc = collect("SELECT name FROM pragma_table_info('entries') ORDER BY cid", columns);
    if (rc != SQLITE_OK) {
        why = "cannot read the database's schema";
        return rc;
    }
    // A table is created only if there are no user tables and nothing else is called entries.
    // Other tables beside a matching entries are accepted; other tables without it are not.
    needsTable = tables.empty() && entriesTypes.empty();
    const bool ourTable =
        entriesTypes == std::vector<std::string>{"table"} && columns == std::vector<std::string>{"key", "value"};
    if (needsTable || ourTable) return SQLITE_OK;
    why = "the database holds another schema";
    // IsDamage includes this code, so an existing file with a foreign schema gets moved aside.
    return SQLITE_SCHEMA;
}

int KeyValueStore::LoadAll(std::string& why) {
    sqlite3_stmt* query = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM entries", -1, &query, nullptr);
    // The loop condition needs SQLITE_OK to step again, so the body sets it back after each row.
    while (rc == SQLITE_OK && (rc = sqlite3_step(query)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)), sqlite3_column_bytes(query, 0));
        switch (sqlite3_column_type(query, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 value = sqlite3_column_int64(query, 1);
                // A larger integer such as 2147483648 leaves the switch and is logged and skipped;
                // its row stays in the table. key is moved from only in branches that continue, so
                // the log line below can still use it.
                if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                    cache_.emplace(std::move(key), static_cast<int>(value));
                    continue;
                }
                break;
            }
            case SQLITE_FLOAT:
                cache_.emplace(std::move(key), static_cast<float>(sqlite3_column_double(query, 1)));
                continue;
            case SQLITE_TEXT:
                cache_.emplace(std::move(key), std::string(reinterpret_cast<const char*>(sqlite3_column_text(query, 1)),
                                                           sqlite3_column_bytes(query, 1)));
                continue;
            default:
                break;
        }
        Log::Error("save store " + path_.string() + ": ignoring entry \"" + key + "\", its value is not a 32-bit integer, float or text");
    }
    sqlite3_finalize(query);
    if (rc == SQLITE_DONE) return SQLITE_OK;
    why = "cannot read the stored entries";
    return rc;
}

int KeyValueStore::Prepare() {
    // BEGIN IMMEDIATE asks for the write lock up front, so another writer makes Flush fail at its
    // first step and not midway. If one statement fails to prepare, CloseDatabase finalizes the
    // earlier ones.
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&upsert_, kUpsert},
        {&delete_, "DELETE FROM entries WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM entries"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
    };
    for (const auto& [statement, sql] : statements) {
        if (int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr); rc != SQLITE_OK) {
            return rc;
        }
    }
    return SQLITE_OK;
}

bool KeyValueStore::MoveAside(std::string& movedTo) {
    const std::string stamp = ".corrupt-" + UtcStamp();
    std::filesystem::path target;
    // Never overwrite an earlier moved file, even within the same second.
    for (int n = 0;; ++n) {
        target = WithSuffix(path_, n == 0 ? stamp : stamp + "-" + std::to_string(n));
        bool taken = Exists(target);
        // The companions will be renamed onto these names as well, and a rename replaces an
        // existing file.
        for (std::string_view companion : kCompanions) taken = taken || Exists(WithSuffix(target, companion));
        if (!taken) break;
        // The plain stamp and the suffixes -1 to -1000 have all been tried by now.
        if (n == 1000) return false;
    }
    std::error_code ec;
    // The main file goes first: if this fails, nothing has moved and the companions still stand
    // beside their database.
    std::filesystem::rename(path_, target, ec);
    if (ec) return false;
    // A stale journal left next to the fresh file would be replayed into it.
    for (std::string_view companion : kCompanions) {
        const std::filesystem::path from = WithSuffix(path_, companion);
        if (!Exists(from)) continue;
        std::filesystem::rename(from, WithSuffix(target, companion), ec);
        if (ec) std::filesystem::remove(from, ec);
    }
    movedTo = target.string();
    return true;
}

void KeyValueStore::CloseDatabase() {
    // Finalizing or closing null does nothing, so this also works after a failed open or a partly
    // finished Prepare, and more than once.
    for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_, &begin_, &commit_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

template <class T>
const T* KeyValueStore::Find(std::string_view key) const {
    const auto it = cache_.find(key);
    // Null also when the key holds another type, as nothing is converted: after SetInt("x", 3),
    // GetFloat("x", 1.5f) returns 1.5, though HasKey is true.
    return it == cache_.end() ? nullptr : std::get_if<T>(&it->second);
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

void KeyValueStore::SetInt(std::string_view key, int value) { Store(key, value); }

void KeyValueStore::SetFloat(std::string_view key, float value) {
    // SQLite turns a bound NaN into NULL, which LoadAll would skip on the next start. The key's
    // earlier value stays.
    if (std::isnan(value)) {
        Log::Error("save store: refusing to store NaN under \"" + std::string(key) + "\"");
        return;
    }
    Store(key, value);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }

void KeyValueStore::Store(std::string_view key, Value value) {
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        it = cache_.emplace(std::string(key), std::move(value)).first;
    } else {
        it->second = std::move(value);
    }
    // Only the key is noted; the value is looked up at flush time, so many changes to one key cost
    // one write.
    if (db_) pending_.emplace(key);
    Notify(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto it = cache_.find(key);
    if (it == cache_.end()) return;
    cache_.erase(it);
    // A pending key that is missing from cache_ is what tells WritePending to delete the row.
    if (db_) pending_.emplace(key);
    Notify(key);
}

void KeyValueStore::DeleteAll() {
    cache_.clear();
    // Earlier changes are covered by emptying the table. Keys set from here on are written after
    // that: SetInt a, DeleteAll, SetInt b leaves just b.
    pending_.clear();
    pendingDeleteAll_ = db_ != nullptr;
}

// The write lock is taken here and given back before returning, so a
// process killed between flushes leaves nothing held and nothing half done.
bool KeyValueStore::Flush() {
    if (!db_) return false;
    if (pending_.empty() && !pendingDeleteAll_) return true;
    if (!Step(begin_, "begin")) return false;
    // On failure pending_ and pendingDeleteAll_ stay as they are, so the next Flush tries the
    // whole batch again.
    if (!WritePending() || !Step(commit_, "commit")) {
        Rollback();
        return false;
    }
    pendingDeleteAll_ = false;
    // Taken out of pending_ before the listener runs, so a listener that sets values adds to the
    // next batch without disturbing this loop.
    const std::set<std::string, std::less<>> committed = std::move(pending_);
    pending_.clear();
    if (flushListener_) {
        for (const std::string& key : committed) flushListener_(key);
    }
    return true;
}

bool KeyValueStore::WritePending() {
    // Has to come before the entries, or it would wipe the rows just written.
    if (pendingDeleteAll_ && !Step(deleteAll_, "delete all")) return false;
    for (const std::string& key : pending_) {
        const auto it = cache_.find(key);
        if (!(it == cache_.end() ? DeleteEntry(key) : WriteEntry(key, it->second))) return false;
    }
    return true;
}

void KeyValueStore::Close() {
    if (!db_) return;
    Flush();
    CloseDatabase();
}

bool KeyValueStore::WriteEntry(std::string_view key, const Value& value) {
    // SQLITE_STATIC makes SQLite use the bytes in place. They belong to pending_ and cache_, which
    // stay unchanged until Step has run the statement and cleared its bindings.
    int rc = sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK) {
        if (const int* number = std::get_if<int>(&value)) {
            rc = sqlite3_bind_int(upsert_, 2, *number);
        } else if (const float* real = std::get_if<float>(&value)) {
            rc = sqlite3_bind_double(upsert_, 2, *real);
        } else {
            const std::string& text = std::get<std::string>(value);
            rc = sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
    }
    if (rc != SQLITE_OK) {
        // Step is not reached on this path, so the pointers already bound are dropped here.
        sqlite3_clear_bindings(upsert_);
        Log::Error("save store " + path_.string() + ": cannot write \"" + std::string(key) + "\" (" + sqlite3_errmsg(db_) + ")");
        return false;
    }
    return Step(upsert_, "write");
}

bool KeyValueStore::DeleteEntry(std::string_view key) {
    return sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK &&
           Step(delete_, "delete");
}

void KeyValueStore::Rollback() {
    // Some errors, such as a full disk, can make SQLite roll back by itself; autocommit is then on
    // again and a ROLLBACK would only fail.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool KeyValueStore::Step(sqlite3_stmt* statement, std::string_view what) {
    const int rc = sqlite3_step(statement);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    // The message is read before the reset and clear below, since later calls on the connection
    // may replace it.
    if (!ok) Log::Error("save store " + path_.string() + ": " + std::string(what) + " failed (" + sqlite3_errmsg(db_) + ")");
    // Needed after failures too: a statement must be reset before it can be bound again for the
    // next key.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

void KeyValueStore::Notify(std::string_view key) const {
    if (listener_) listener_(key);
}

}  // namespace Engine
