/*
 * Turns whole numbers into grouped or zero-padded text and fills the placeholders of a pattern.
 * FormatText parses the pattern and hands numbers that carry a format to FormatNumber, which picks
 * FormatN0 or FormatDigits; both put the sign before the magnitude from Digits. A bad pattern or
 * format is logged and still gives text.
 */
#include "engine/ui/TextFormat.h"

#include <charconv>
#include <cstdint>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// The magnitude as digits; works for the most negative value too.
std::string Digits(long long value) {
    // Unsigned subtraction wraps, while negating the lowest long long as a signed value would
    // overflow.
    unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    return std::to_string(magnitude);
}
}  // namespace

FormatArg::FormatArg(double d) {
    char buffer[64];
    // to_chars writes no terminating zero, so the text must end at result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), d);
    text.assign(buffer, result.ptr);
}

std::string FormatN0(long long value) {
    std::string digits = Digits(value);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) out.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits left are a multiple of three: 1234567 gets one at i = 1
        // (6 left) and at i = 4 (3 left).
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

std::string FormatDigits(long long value, int minDigits) {
    std::string digits = Digits(value);
    // The sign is not counted as a digit, and longer numbers are never cut.
    if (minDigits > 0 && digits.size() < static_cast<size_t>(minDigits)) {
        digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

std::string FormatD2(long long value) { return FormatDigits(value, 2); }

std::string FormatNumber(long long value, std::string_view format) {
    if (format.empty() || format == "G" || format == "g") return std::to_string(value);
    if (format == "N0" || format == "n0") return FormatN0(value);
    if (format[0] == 'D' || format[0] == 'd') {
        if (format.size() == 1) return FormatDigits(value, 0);
        int n = 0;
        auto [end, ec] = std::from_chars(format.data() + 1, format.data() + format.size(), n);
        // The whole rest must be a number from 0 to 99; "D2x" and "D100" fall through to the
        // error.
        if (ec == std::errc() && end == format.data() + format.size() && n >= 0 && n <= 99) {
            return FormatDigits(value, n);
        }
    }
    // The empty format has returned above, so this matches one or more zeros: "000" turns 7 into
    // "007".
    if (format.find_first_not_of('0') == std::string_view::npos) {
        return FormatDigits(value, static_cast<int>(format.size()));
    }
    Log::Error("unknown number format \"" + std::string(format) + "\"");
    return std::to_string(value);
}

std::string FormatText(std::string_view pattern, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}".
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out.push_back(c);
            i += 2;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            Log::Error("format \"" + std::string(pattern) + "\": a '{' is not closed");
            out.append(pattern.substr(i));
            break;
        }
        std::string_view inside = pattern.substr(i + 1, close - i - 1);
        std::string_view numberFormat;
        if (size_t colon = inside.find(':'); colon != std::string_view::npos) {
            numberFormat = inside.substr(colon + 1);
            inside = inside.substr(0, colon);
        }
        size_t index = 0;
        auto [end, ec] = std::from_chars(inside.data(), inside.data() + inside.size(), index);
        // The index must be digits to the end: "{}", "{ 0}" and "{x}" are refused.
        bool parsed = ec == std::errc() && end == inside.data() + inside.size() && !inside.empty();
        if (!parsed || index >= args.size()) {
            Log::Error("format \"" + std::string(pattern) + "\": no argument for {" + std::string(inside) + "}");
            out.append(pattern.substr(i, close - i + 1));
        } else if (!numberFormat.empty() && args[index].isNumber) {
            // A format on an argument not kept as a number, such as a double, is ignored.
            out.append(FormatNumber(args[index].number, numberFormat));
        } else {
            out.append(args[index].text);
        }
        i = close + 1;
    }
    return out;
}

}  // namespace Engine
