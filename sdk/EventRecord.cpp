/*
 * Writes an event as one line of JSON by appending to a single string, and makes the ids that tell
 * events apart. Both Write methods take the same path: Begin opens the object and its params, the
 * loop adds the pairs, and End closes params and adds the time of writing and the user, if any.
 * Names and text values go through AppendString, so quotes, control characters or broken UTF-8 in
 * them cannot spoil the JSON.
 */
#include "sdk/EventRecord.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>

namespace Sdk {

namespace {

std::string RunPrefix() {
    std::random_device device;
    // Two draws fill the 64 bits of the seed; the clock still varies it where random_device
    // repeats its values.
    std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                           static_cast<std::uint64_t>(std::time(nullptr)));
    char text[40];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return text;
}

// "yyyy-MM-dd HH:mm:ss" in universal time, worked out once a second.
std::string_view UtcNow() {
    // Each thread has its own buffer, so no lock is needed. The returned view points into it and
    // changes with a later call on that thread, so it has to be copied at once.
    thread_local std::time_t last = -1;
    thread_local char text[32] = {};
    const std::time_t now = std::time(nullptr);
    if (now != last) {
        std::tm utc{};
        gmtime_r(&now, &utc);
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
        last = now;
    }
    return text;
}

// The length of the UTF-8 sequence at `at`, or 0 when it is not one.
size_t Utf8Length(std::string_view text, size_t at) {
    // Past the end this gives 0, which is no continuation byte, so a sequence cut off by the end
    // of the text is rejected.
    const auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned lead = byte(at);
    const auto follows = [&](size_t i, unsigned low = 0x80, unsigned high = 0xBF) {
        return byte(at + i) >= low && byte(at + i) <= high;
    };
    if (lead >= 0xC2 && lead <= 0xDF) return follows(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After E0 a byte below A0 would be an overlong form, and after ED one above 9F a
        // surrogate; UTF-8 allows neither.
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        return follows(1, low, high) && follows(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // In the same way F0 needs at least 90, and F4 at most 8F, which stops at U+10FFFF.
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        return follows(1, low, high) && follows(2) && follows(3) ? 4 : 0;
    }
    return 0;
}

void AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            const size_t length = Utf8Length(text, at);
            if (length == 0) {
                // A bad byte becomes U+FFFD and only that byte is skipped, so the bytes after it
                // are still read on their own.
                out += "\xEF\xBF\xBD";
                ++at;
            } else {
                out.append(text.substr(at, length));
                at += length;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++at;
    }
    out += '"';
}

// The shortest digits that read back as the same double; JSON has no NaN.
void AppendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char digits[32];
    // to_chars ignores the locale, so the decimal mark is a point everywhere; 0.5 gives 0.5 and
    // 5.0 gives 5. The longest result has 24 characters.
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, ec == std::errc() ? end : digits);
}

std::string Begin(std::string_view id, std::string_view event) {
    std::string out;
    out.reserve(192);
    out += "{\"id\":";
    AppendString(out, id);
    out += ",\"event\":";
    AppendString(out, event);
    out += ",\"params\":{";
    return out;
}

void AppendName(std::string& out, std::string_view name, bool first) {
    if (!first) out += ',';
    AppendString(out, name);
    out += ':';
}

void End(std::string& out, std::string_view user) {
    // The first brace closes params, so "at" and "user" stand beside it and cannot clash with a
    // parameter of the same name.
    out += "},\"at\":";
    AppendString(out, UtcNow());
    if (!user.empty()) {
        out += ",\"user\":";
        AppendString(out, user);
    }
    out += '}';
}

}  // namespace

std::string EventRecord::NewId() {
    static const std::string prefix = RunPrefix();
    // The counter is atomic, so threads asking at once get different numbers: the ids of a run
    // share the prefix and end in -0, -1, -2.
    static std::atomic<std::uint64_t> next{0};
    char count[24];
    const auto [end, ec] = std::to_chars(count, count + sizeof count, next++);
    std::string id;
    id.reserve(prefix.size() + 1 + static_cast<size_t>(end - count));
    id += prefix;
    id += '-';
    id.append(count, end);
    return id;
}

std::string EventRecord::Write(std::string_view id, std::string_view event, const AttributionValues& params) {
    std::string out = Begin(id, event);
    for (size_t i = 0; i < params.size(); ++i) {
        AppendName(out, params[i].first, i == 0);
        AppendString(out, params[i].second);
    }
    // The empty user makes End leave the field out.
    End(out, {});
    return out;
}

std::string EventRecord::Write(std::string_view id, std::string_view event,
                               std::span<const AnalyticsParameter> params, std::string_view user) {
    std::string out = Begin(id, event);
    for (size_t i = 0; i < params.size(); ++i) {
        AppendName(out, params[i].name, i == 0);
        if (const auto* text = std::get_if<std::string>(&params[i].value)) {
            AppendString(out, *text);
        } else {
            AppendNumber(out, std::get<double>(params[i].value));
        }
    }
    End(out, user);
    return out;
}

}  // namespace Sdk
