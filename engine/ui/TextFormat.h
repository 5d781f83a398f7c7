#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

// Number formats the game's texts use, as the engine it was written for
// names them, with the invariant culture (',' groups thousands).

// "N0": whole number with group separators: 1234567 → "1,234,567", -1000 → "-1,000".
std::string FormatN0(long long value);
// "D2": at least two digits, the sign before them: 5 → "05", -5 → "-05", 123 → "123".
std::string FormatD2(long long value);
// "Dn" for any n ≥ 0 (the "00" custom format is D2).
std::string FormatDigits(long long value, int minDigits);
// A number by format name: "N0", "D<n>", "00..." (as many zeros as digits), "" or "G" plain.
// Unknown formats give the plain number and an error on stderr.
std::string FormatNumber(long long value, std::string_view format);

// One argument of Format, already turned into text or kept as a number so that "{0:N0}" can format it.
struct FormatArg {
    std::string text;
    bool isNumber = false;
    long long number = 0;

    FormatArg(std::string_view s) : text(s) {}  // NOLINT: arguments convert implicitly
    FormatArg(const std::string& s) : text(s) {}  // NOLINT
    FormatArg(const char* s) : text(s ? s : "") {}  // NOLINT
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    FormatArg(T n) : text(std::to_string(n)), isNumber(true), number(static_cast<long long>(n)) {}  // NOLINT
    FormatArg(double d);  // NOLINT: shortest text that reads back the same
};

// "{i}" and "{i:FORMAT}" replaced by argument i; "{{" and "}}" are braces.
// A placeholder without its argument stays as written, with an error on
// stderr, rather than failing the whole text.
std::string FormatText(std::string_view pattern, const std::vector<FormatArg>& args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatText(pattern, std::vector<FormatArg>{FormatArg(args)...});
}

}  // namespace Engine
