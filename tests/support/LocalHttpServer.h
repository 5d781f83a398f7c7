#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace TestSupport {

// The publisher's services as a real HTTP server on 127.0.0.1, in the test
// process: it serves remote values at /config, takes event batches at
// /attribution and /analytics, and can be told to fail, hang or answer
// garbage. Every batch it was sent is kept, acknowledged or not.
class LocalHttpServer final {
public:
    enum class Answer { Normal, Fail, Garbage, Hang };

    LocalHttpServer() {
        server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) { ServeConfig(res); });
        for (const char* path : {"/attribution", "/analytics"}) {
            server_.Post(path, [this](const httplib::Request& req, httplib::Response& res) { TakeBatch(req, res); });
        }
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalHttpServer() {
        Release();
        server_.stop();
        thread_.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }

    void ServeConfig(std::string body, Answer answer = Answer::Normal) {
        std::lock_guard lock(mutex_);
        configBody_ = std::move(body);
        configAnswer_ = answer;
    }
    void AnswerBatches(Answer answer) {
        std::lock_guard lock(mutex_);
        batchAnswer_ = answer;
    }
    // Lets every hanging request go (they then answer 500).
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

    // The events of the batches posted to `path` in arrival order: those it
    // acknowledged, or with `all` every one it was sent.
    std::vector<nlohmann::json> Events(std::string_view path, bool all = false) const {
        std::lock_guard lock(mutex_);
        std::vector<nlohmann::json> events;
        for (const Batch& batch : batches_) {
            if (batch.path != path || !(all || batch.acknowledged)) continue;
            for (const auto& event : batch.body["events"]) events.push_back(event);
        }
        return events;
    }
    int Posts() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(batches_.size());
    }
    std::string LastKeyHeader() const {
        std::lock_guard lock(mutex_);
        return lastKey_;
    }
    // Waits (in real time) until `ready` holds; false after `seconds`.
    template <class Ready>
    bool WaitFor(Ready ready, double seconds = 10.0) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (ready()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return ready();
    }

private:
    // Holds the request until Release(); false then, so the caller answers 500.
    void Hang(std::unique_lock<std::mutex>& lock) {
        changed_.wait_for(lock, std::chrono::seconds(30), [this] { return released_; });
    }

    void ServeConfig(httplib::Response& res) {
        std::unique_lock lock(mutex_);
        if (configAnswer_ == Answer::Hang) Hang(lock);
        Respond(res, configAnswer_, configBody_);
    }

    void TakeBatch(const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        lastKey_ = req.get_header_value("X-Api-Key");
        batches_.push_back({req.path, nlohmann::json::parse(req.body, nullptr, false), false});
        const size_t at = batches_.size() - 1;
        const Answer answer = batchAnswer_;  // a held request is never acknowledged
        if (answer == Answer::Hang) Hang(lock);
        batches_[at].acknowledged = answer == Answer::Normal || answer == Answer::Garbage;
        Respond(res, answer, R"({"ok":true})");
    }

    void Respond(httplib::Response& res, Answer answer, const std::string& body) const {
        if (answer == Answer::Normal) {
            res.set_content(body, "application/json");
        } else if (answer == Answer::Garbage) {
            res.set_content("<html>{{{ not json", "text/html");
        } else {
            res.status = 500;
        }
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
    std::string configBody_ = "{}";
    Answer configAnswer_ = Answer::Normal;
    Answer batchAnswer_ = Answer::Normal;
    struct Batch {
        std::string path;
        nlohmann::json body;
        bool acknowledged;
    };
    std::vector<Batch> batches_;
    std::string lastKey_;
};

}  // namespace TestSupport
