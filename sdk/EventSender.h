#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/EventOutbox.h"
#include "sdk/ServicesSettings.h"

namespace Sdk {

// Delivers the outbox on two threads of its own: one writes what was queued
// on each tick, so a slow server never keeps events in memory only; the
// other posts each stream's rows in batches, oldest first, and removes what
// the receiver acknowledged. A stream without a URL is delivered to
// "<stream>.jsonl" in the data folder instead. A failed post waits before
// the next, twice as long each time up to the cap; nothing is dropped.
// Offline runs keep everything for a later run.
class EventSender final {
public:
    struct Stream {
        std::string name;  // the outbox's stream, and the JSON-lines file's name
        std::string url;
    };

    EventSender(EventOutbox& outbox, ServicesSettings settings, std::vector<Stream> streams,
                std::filesystem::path dataFolder);
    ~EventSender();  // Stop()
    EventSender(const EventSender&) = delete;
    EventSender& operator=(const EventSender&) = delete;

    // Wakes the thread to write and send now (background, tests).
    void FlushSoon();
    // Ends the threads, writes what is still queued and makes one last
    // delivery; a post in flight and the last delivery together take at most
    // kQuitSeconds.
    void Stop();

    static constexpr double kQuitSeconds = 2.0;

private:
    using Clock = std::chrono::steady_clock;
    struct Backoff {
        int failures = 0;
        Clock::time_point retryAt{};
    };

    void RunWriter();
    void RunSender();
    void DeliverAll();
    bool Deliver(const Stream& stream, double seconds);  // one batch; false on failure or nothing left
    bool Post(const Stream& stream, const std::vector<EventOutbox::Row>& rows, double seconds,
              std::vector<std::int64_t>& done);
    bool Append(const Stream& stream, const std::vector<EventOutbox::Row>& rows);
    void Failed(const Stream& stream, const std::string& why);

    EventOutbox& outbox_;
    ServicesSettings settings_;
    std::vector<Stream> streams_;
    std::filesystem::path dataFolder_;
    std::map<std::string, Backoff> backoff_;
    std::mutex mutex_;
    std::condition_variable wakeWriter_;
    std::condition_variable wakeSender_;
    bool stop_ = false;
    bool flushSoon_ = false;
    bool sendSoon_ = false;
    // Steady-clock count past which a post gives up: far off until quitting.
    std::atomic<std::int64_t> deadline_{INT64_MAX};
    std::thread writer_;
    std::thread sender_;
};

}  // namespace Sdk
