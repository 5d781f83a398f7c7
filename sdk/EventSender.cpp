/*
 * Moves stored events from the outbox to their receivers while the program runs, and once more as
 * it quits. The writer thread flushes the outbox on a timer or on request, then raises a flag for
 * the sender thread, which peeks, delivers and removes batches stream by stream. The mutex guards
 * the flags but not the backoff table, which the sender thread alone touches until Stop has joined
 * it. Rows leave the outbox only after delivery, so a failure leaves them for a later attempt.
 */
#include "sdk/EventSender.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "sdk/HttpClient.h"

namespace Sdk {

using Engine::Log;

namespace {

// An acknowledgement lists ids; a few thousand fit easily.
constexpr size_t kMaxAnswerBytes = 1024 * 1024;

std::chrono::steady_clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// Joins the stored texts without parsing them, so each row's body must already be one complete
// JSON value; two rows a and b give {"events":[a,b]}.
std::string BatchBody(const std::vector<EventOutbox::Row>& rows) {
    std::string body = "{\"events\":[";
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) body += ',';
        body += rows[i].body;  // each is JSON the client wrote
    }
    return body + "]}";
}

}  // namespace

EventSender::EventSender(EventOutbox& outbox, ServicesSettings settings, std::vector<Stream> streams,
                         std::filesystem::path dataFolder)
    : outbox_(outbox),
      settings_(std::move(settings)),
      streams_(std::move(streams)),
      dataFolder_(std::move(dataFolder)) {
    writer_ = std::thread([this] { RunWriter(); });
    sender_ = std::thread([this] { RunSender(); });
}

EventSender::~EventSender() { Stop(); }

void EventSender::FlushSoon() {
    {
        std::lock_guard lock(mutex_);
        flushSoon_ = true;
    }
    wakeWriter_.notify_one();
}

void EventSender::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        stop_ = true;
    }
    // A post in flight may finish (so what it sent is not sent again), but
    // not past the quit's bound.
    const auto end = Clock::now() + Seconds(kQuitSeconds);
    // Stored as raw clock ticks because a running transfer compares it with the same clock's
    // count. It has to be set before the joins below, which wait for that transfer.
    deadline_ = end.time_since_epoch().count();
    wakeWriter_.notify_one();
    wakeSender_.notify_one();
    writer_.join();
    sender_.join();
    outbox_.Flush();
    // Both threads have ended, so this thread may use the backoff table; retry times are not
    // consulted here. The streams share one end time, so a slow first one leaves less for the
    // next.
    for (const Stream& stream : streams_) {
        if (!stream.url.empty() && settings_.offline) continue;
        while (Clock::now() < end && Deliver(stream, std::chrono::duration<double>(end - Clock::now()).count())) {
        }
    }
}

void EventSender::RunWriter() {
    const auto tick = Seconds(settings_.flushSeconds);
    std::unique_lock lock(mutex_);
    while (!stop_) {
        wakeWriter_.wait_for(lock, tick, [this] { return stop_ || flushSoon_; });
        if (stop_) break;
        // Cleared before the flush, so a request that arrives during it starts another round.
        flushSoon_ = false;
        lock.unlock();
        const bool wrote = outbox_.Flush();
        lock.lock();
        sendSoon_ = sendSoon_ || wrote;
        wakeSender_.notify_one();
    }
}

void EventSender::RunSender() {
    const auto tick = Seconds(settings_.flushSeconds);
    std::unique_lock lock(mutex_);
    while (!stop_) {
        wakeSender_.wait_for(lock, tick, [this] { return stop_ || sendSoon_; });
        if (stop_) break;
        sendSoon_ = false;
        // DeliverAll runs unlocked, since a post can last seconds and FlushSoon and Stop need the
        // mutex.
        lock.unlock();
        DeliverAll();
        lock.lock();
    }
}

void EventSender::DeliverAll() {
    for (const Stream& stream : streams_) {
        if (!stream.url.empty() && settings_.offline) continue;
        // A stream not seen before gets a default entry, whose retry time is the clock's epoch, so
        // it is due at once.
        if (Clock::now() < backoff_[stream.name].retryAt) continue;
        while (Deliver(stream, settings_.requestTimeoutSeconds)) {
            std::lock_guard lock(mutex_);
            if (stop_) return;  // quitting: the last delivery takes over
        }
    }
}

// With a batch size of 50 and 120 rows waiting, successive calls take 50, 50 and 20, and the third
// returns false, which ends the caller's loop. Rows the receiver left out of its acknowledgement
// stay in the outbox.
bool EventSender::Deliver(const Stream& stream, double seconds) {
    const std::vector<EventOutbox::Row> rows = outbox_.Peek(stream.name, settings_.batchSize);
    if (rows.empty()) return false;
    std::vector<std::int64_t> done;
    const bool delivered = stream.url.empty() ? Append(stream, rows) : Post(stream, rows, seconds, done);
    if (!delivered) return false;
    if (stream.url.empty()) {
        for (const auto& row : rows) done.push_back(row.seq);
    }
    outbox_.Remove(done);
    backoff_[stream.name] = {};
    // A receiver that acknowledged none of a batch would be sent it forever in a tight loop.
    return !done.empty() && static_cast<int>(rows.size()) == settings_.batchSize;
}

// A 2xx acknowledges the batch; an answer {"ack": [ids]} acknowledges only those.
bool EventSender::Post(const Stream& stream, const std::vector<EventOutbox::Row>& rows, double seconds,
                       std::vector<std::int64_t>& done) {
    std::vector<std::string> headers;
    if (!settings_.apiKey.empty()) headers.push_back("X-Api-Key: " + settings_.apiKey);
    // The caller's remaining seconds cap both timeouts: with 0.8 s left of the quit, a 3 s connect
    // limit becomes 0.8 s.
    const HttpClient::Limits limits{std::min(settings_.connectTimeoutSeconds, seconds),
                                    std::min(settings_.requestTimeoutSeconds, seconds), kMaxAnswerBytes, &deadline_};
    const HttpClient::Result answer = HttpClient::PostJson(stream.url, BatchBody(rows), headers, limits);
    if (!answer.ok()) {
        Failed(stream, answer.error);
        return false;
    }
    std::string error;
    const auto json = Engine::BoundedJson::Parse<nlohmann::json>(answer.body, error, kMaxAnswerBytes);
    const auto ack = json && json->is_object() ? json->find("ack") : nlohmann::json::const_iterator{};
    // The order of the tests matters: ack can be compared with json->end() only when json holds an
    // object.
    if (!json || !json->is_object() || ack == json->end() || !ack->is_array()) {
        for (const auto& row : rows) done.push_back(row.seq);
        return true;
    }
    std::set<std::string, std::less<>> acknowledged;
    for (const auto& id : *ack) {
        if (id.is_string()) acknowledged.insert(id.get<std::string>());
    }
    for (const auto& row : rows) {
        if (acknowledged.contains(row.id)) done.push_back(row.seq);
    }
    if (done.empty()) Failed(stream, "the server acknowledged none of the batch");
    return !done.empty();
}

bool EventSender::Append(const Stream& stream, const std::vector<EventOutbox::Row>& rows) {
    const std::filesystem::path file = dataFolder_ / (stream.name + ".jsonl");
    std::ofstream out(file, std::ios::binary | std::ios::app);
    for (const auto& row : rows) out << row.body << '\n';
    if (out.flush()) return true;
    Failed(stream, "cannot write " + file.string());
    return false;
}

void EventSender::Failed(const Stream& stream, const std::string& why) {
    Backoff& backoff = backoff_[stream.name];
    // Uses the count before it is raised: with retrySeconds 5 and maxRetrySeconds 60 the waits run
    // 5, 10, 20, 40, 60, 60.
    const double wait = std::min(settings_.maxRetrySeconds, settings_.retrySeconds * std::pow(2.0, backoff.failures));
    // The cap keeps the power of two finite however long a server stays down.
    backoff.failures = std::min(backoff.failures + 1, 30);
    backoff.retryAt = Clock::now() + Seconds(wait);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", wait);
    Log::Info(stream.name + " events: " + why + "; trying again in " + seconds + " s");
}

}  // namespace Sdk
