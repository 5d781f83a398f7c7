#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace Sdk {

// Events waiting for delivery, one row each, in a table of their own beside
// the save store's in the same SQLite file, so they survive a kill, a
// missing network and a server that fails. Adding an event only queues it in
// memory; Flush() writes what was queued in one transaction (the sender's
// thread does that on its timer, and at background and quit). Rows leave
// only once their delivery was acknowledged. Thread-safe.
class EventOutbox final {
public:
    struct Row {
        std::int64_t seq = 0;  // delivery order
        std::string id;        // unique per event, so a receiver can drop a resend
        std::string body;      // the event as JSON text
    };

    // `store` is the save store's file, opened by the store first; an empty
    // path, or a file that is not the store, keeps the outbox in memory.
    explicit EventOutbox(const std::filesystem::path& store);
    ~EventOutbox();
    EventOutbox(const EventOutbox&) = delete;
    EventOutbox& operator=(const EventOutbox&) = delete;

    void Add(std::string stream, std::string id, std::string body);
    // False when the rows could not be written; they stay queued for the next try.
    bool Flush();
    std::vector<Row> Peek(std::string_view stream, int limit);
    void Remove(const std::vector<std::int64_t>& seqs);
    int Count(std::string_view stream);
    size_t queued() const;
    bool persistent() const { return persistent_; }

private:
    struct Queued {
        std::string stream, id, body;
    };
    bool OpenFile(const std::filesystem::path& store);
    bool Prepare();
    bool Exec(const char* sql);

    mutable std::mutex queueMutex_;
    std::vector<Queued> queue_;
    std::mutex dbMutex_;
    sqlite3* db_ = nullptr;
    bool persistent_ = false;
};

}  // namespace Sdk
