/*
 * Moves events from a memory queue into a SQLite table and hands them out per stream, oldest
 * first. Flush writes the whole queue in one transaction, Peek reads rows without taking them, and
 * Remove deletes the ones it is given. Queue and database have a mutex each, so Add need not wait
 * for a write to disk. If the store's file cannot be used, the same table is made in a memory
 * database and the other methods work as before.
 */
#include "sdk/EventOutbox.h"

#include <sqlite3.h>

#include <ctime>

#include "engine/core/Log.h"

namespace Sdk {

using Engine::Log;

namespace {

// SQLite fills in seq itself, one above the largest in the table, so sorting by it gives the order
// of insertion. Once the table is empty the numbers start again at 1: seq names a row only while
// it is there, and the id is what names the event.
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS outbox (seq INTEGER PRIMARY KEY, stream TEXT NOT NULL, id TEXT NOT NULL, "
    "body TEXT NOT NULL)";

// The text of column `column` of the current row.
std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

// Runs `sql` with `bind` setting its parameters and `row` hearing each result row.
template <class Bind, class Each>
bool Query(sqlite3* db, const char* sql, Bind bind, Each row) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) bind(statement);
    // A row sets rc back to SQLITE_OK to keep the loop going, so it ends with SQLITE_DONE or an
    // error code. A failed prepare skips both the binding and the loop, and finalizing the null
    // statement it leaves does nothing.
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        row(statement);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

std::vector<std::string> Columns(sqlite3* db, const char* table) {
    std::vector<std::string> names;
    // A table that does not exist gives no rows and so an empty list, which OpenFile takes to mean
    // that it can be created.
    Query(db, "SELECT name FROM pragma_table_info(?1) ORDER BY cid",
          [&](sqlite3_stmt* s) { sqlite3_bind_text(s, 1, table, -1, SQLITE_STATIC); },
          [&](sqlite3_stmt* s) { names.push_back(Text(s, 0)); });
    return names;
}

}  // namespace

EventOutbox::EventOutbox(const std::filesystem::path& store) {
    persistent_ = !store.empty() && OpenFile(store);
    if (!persistent_) {
        // SQLite usually hands back a handle even when opening fails, and a file turned down later
        // is still open, so it is closed before db_ is used again.
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        sqlite3_open(":memory:", &db_);
        Exec(kCreate);
    }
}

EventOutbox::~EventOutbox() {
    Flush();
    sqlite3_close(db_);
}

bool EventOutbox::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Only a file the save store has made its own: the outbox never creates a
// database, nor one the store would then take for a stranger's and set aside.
bool EventOutbox::OpenFile(const std::filesystem::path& store) {
    const std::string name = "event outbox in " + store.string() + ": ";
    // SQLITE_OPEN_CREATE is left out, which makes a missing file an error instead of a new
    // database.
    if (sqlite3_open_v2(store.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        Log::Error(name + "cannot open the file; events are kept in memory this run");
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);  // the store's flush holds the write lock for a moment
    if (Columns(db_, "entries") != std::vector<std::string>{"key", "value"}) {
        Log::Error(name + "the file is not the save store; events are kept in memory this run");
        return false;
    }
    const auto columns = Columns(db_, "outbox");
    if (!columns.empty() && columns != std::vector<std::string>{"seq", "stream", "id", "body"}) {
        // Another table under our name: kept, renamed, and a fresh one made.
        const std::string aside = "outbox_set_aside_" + std::to_string(std::time(nullptr));
        if (!Exec(("ALTER TABLE outbox RENAME TO " + aside).c_str())) {
            Log::Error(name + "its table has other columns and cannot be moved aside; events are kept in memory");
            return false;
        }
        Log::Error(name + "its table had other columns; renamed it to " + aside);
    }
    // The write-ahead log lets one connection read while another writes. With NORMAL a power cut
    // may lose the latest commits but does not damage the file.
    if (!Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL") || !Exec(kCreate)) {
        Log::Error(name + "cannot write to the file; events are kept in memory this run");
        return false;
    }
    return true;
}

void EventOutbox::Add(std::string stream, std::string id, std::string body) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back({std::move(stream), std::move(id), std::move(body)});
}

size_t EventOutbox::queued() const {
    std::lock_guard lock(queueMutex_);
    return queue_.size();
}

bool EventOutbox::Flush() {
    std::vector<Queued> batch;
    {
        std::lock_guard lock(queueMutex_);
        // The swap holds the queue's lock only for a moment; events added from here on belong to
        // the next Flush.
        batch.swap(queue_);
    }
    if (batch.empty()) return true;
    std::lock_guard lock(dbMutex_);
    // IMMEDIATE asks for the write lock at once, so any wait for another writer comes here and not
    // in the middle of the batch.
    bool ok = Exec("BEGIN IMMEDIATE");
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db_, "INSERT INTO outbox (stream, id, body) VALUES (?1, ?2, ?3)", -1, &insert,
                                  nullptr) == SQLITE_OK;
    // SQLITE_STATIC means SQLite reads the batch's own memory, so the batch must not change until
    // the statement is finalized. The first row that fails ends the loop and undoes the whole
    // batch.
    for (size_t i = 0; ok && i < batch.size(); ++i) {
        // Everything an event carries reaches SQL only as a bound parameter.
        sqlite3_bind_text(insert, 1, batch[i].stream.data(), static_cast<int>(batch[i].stream.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, batch[i].id.data(), static_cast<int>(batch[i].id.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, batch[i].body.data(), static_cast<int>(batch[i].body.size()), SQLITE_STATIC);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    ok = ok && Exec("COMMIT");
    if (ok) return true;
    Exec("ROLLBACK");
    // Both mutexes are held here, the database's first; taking them the other way round elsewhere
    // could deadlock. If A and B failed while C was being added, the queue becomes A, B, C.
    std::lock_guard requeue(queueMutex_);
    batch.insert(batch.end(), std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
    queue_ = std::move(batch);  // earlier events first, as they were added
    return false;
}

std::vector<EventOutbox::Row> EventOutbox::Peek(std::string_view stream, int limit) {
    // Reading claims nothing: a second Peek before Remove returns the same rows again.
    std::vector<Row> rows;
    std::lock_guard lock(dbMutex_);
    Query(
        db_, "SELECT seq, id, body FROM outbox WHERE stream = ?1 ORDER BY seq LIMIT ?2",
        [&](sqlite3_stmt* s) {
            sqlite3_bind_text(s, 1, stream.data(), static_cast<int>(stream.size()), SQLITE_STATIC);
            sqlite3_bind_int(s, 2, limit);
        },
        [&](sqlite3_stmt* s) { rows.push_back({sqlite3_column_int64(s, 0), Text(s, 1), Text(s, 2)}); });
    return rows;
}

void EventOutbox::Remove(const std::vector<std::int64_t>& seqs) {
    if (seqs.empty()) return;
    std::lock_guard lock(dbMutex_);
    bool ok = Exec("BEGIN IMMEDIATE");
    for (size_t i = 0; ok && i < seqs.size(); ++i) {
        ok = Query(
            db_, "DELETE FROM outbox WHERE seq = ?1", [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, seqs[i]); },
            [](sqlite3_stmt*) {});
    }
    if (!(ok && Exec("COMMIT"))) Exec("ROLLBACK");  // delivered again later: the ids let the receiver drop it
}

int EventOutbox::Count(std::string_view stream) {
    // Counts stored rows only, not events still in the queue, and stays 0 if the query fails.
    int count = 0;
    std::lock_guard lock(dbMutex_);
    Query(
        db_, "SELECT COUNT(*) FROM outbox WHERE stream = ?1",
        [&](sqlite3_stmt* s) {
            sqlite3_bind_text(s, 1, stream.data(), static_cast<int>(stream.size()), SQLITE_STATIC);
        },
        [&](sqlite3_stmt* s) { count = sqlite3_column_int(s, 0); });
    return count;
}

}  // namespace Sdk
