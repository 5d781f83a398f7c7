/*
 * Runs one HTTP request from start to finish on the calling thread and turns its outcome into a
 * Result. Get and PostJson differ only in the body they hand to Perform, which sets up a fresh
 * curl handle; curl then calls Collect as data arrives and, when a deadline is given, Progress
 * during the transfer, and either can end it early. A non-empty error text marks failure, whatever
 * the status says.
 */
#include "sdk/HttpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <mutex>

namespace Sdk {

namespace {

struct Answer {
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;
};

// Curl calls this for each piece it receives, and a return value short of the piece's size fails
// the transfer. With a cap of 100 and 90 bytes held, a piece of 20 is refused whole and the body
// stays at 90.
size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto& answer = *static_cast<Answer*>(user);
    const size_t bytes = size * count;
    if (answer.body.size() + bytes > answer.maxBytes) {
        answer.tooLarge = true;
        return 0;  // curl stops the transfer
    }
    answer.body.append(data, bytes);
    return bytes;
}

// The deadline is a count of steady-clock ticks, atomic because another thread may move it during
// the transfer.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* deadline = static_cast<const std::atomic<std::int64_t>*>(user);
    const std::int64_t now = std::chrono::steady_clock::now().time_since_epoch().count();
    return now > deadline->load() ? 1 : 0;  // non-zero aborts the transfer
}

void InitOnce() {
    static std::once_flag once;
    // Global setup must happen once, and workers may make their first requests together.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpClient::Result Perform(const std::string& url, const std::string* postBody,
                           const std::vector<std::string>& headers, const HttpClient::Limits& limits) {
    InitOnce();
    HttpClient::Result result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "cannot start an HTTP request";
        return result;
    }
    Answer answer{.body = {}, .maxBytes = limits.maxAnswerBytes};
    curl_slist* list = nullptr;
    for (const std::string& header : headers) list = curl_slist_append(list, header.c_str());
    if (postBody) list = curl_slist_append(list, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Only the web: a settings file must not turn a request into a file read.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // timeouts without SIGALRM, safe off the main thread
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    if (list) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    if (limits.deadline) {
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, limits.deadline);
        // Curl leaves the progress callback uncalled unless this option is zero.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }
    if (postBody) {
        // Curl keeps the pointer and makes no copy, so the caller's string must live until the
        // transfer ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
    }
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    result.body = std::move(answer.body);
    // Tested first because a refused piece also sets code, and curl's own message would speak only
    // of a failed write.
    if (answer.tooLarge) {
        result.error = "the server's answer is larger than " + std::to_string(limits.maxAnswerBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result.error = curl_easy_strerror(code);
    } else if (result.status < 200 || result.status > 299) {
        // Redirects are not followed, so a 302 ends here as an error too.
        result.error = "the server answered " + std::to_string(result.status);
    }
    return result;
}

}  // namespace

HttpClient::Result HttpClient::Get(const std::string& url, const std::vector<std::string>& headers,
                                   const Limits& limits) {
    return Perform(url, nullptr, headers, limits);
}

HttpClient::Result HttpClient::PostJson(const std::string& url, const std::string& body,
                                        const std::vector<std::string>& headers, const Limits& limits) {
    return Perform(url, &body, headers, limits);
}

}  // namespace Sdk
