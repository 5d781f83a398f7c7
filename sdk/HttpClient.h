#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Sdk {

// One blocking HTTP request over libcurl, for worker threads only. Every
// request is bounded: a connect timeout, a total timeout and a cap on the
// answer's size, so a hanging or flooding server costs a worker at most
// the timeout and never the main thread.
class HttpClient final {
public:
    HttpClient() = delete;

    struct Limits {
        double connectSeconds = 3.0;
        double totalSeconds = 10.0;
        size_t maxAnswerBytes = 256 * 1024;
        // Set: the request ends once the steady clock passes this count (quitting).
        const std::atomic<std::int64_t>* deadline = nullptr;
    };
    struct Result {
        long status = 0;     // HTTP status; 0 when no answer came
        std::string body;
        std::string error;   // why there is no usable answer; empty on a 2xx
        bool ok() const { return error.empty(); }
    };

    static Result Get(const std::string& url, const std::vector<std::string>& headers, const Limits& limits);
    static Result PostJson(const std::string& url, const std::string& body, const std::vector<std::string>& headers,
                           const Limits& limits);
};

}  // namespace Sdk
