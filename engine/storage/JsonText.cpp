/*
 * Turns a JSON value into text for hand editing by choosing a layout for each container. Append
 * first tries the one-line form, then flowing lines for a list of numbers, and otherwise puts each
 * member on its own line and calls itself for it. Number decides how many digits a float gets, and
 * FloatPrecision is a separate pass a caller can run beforehand so that every fraction takes the
 * short form. Nothing is shared between calls.
 */
#include "engine/storage/JsonText.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// A line a designer reads without scrolling.
constexpr size_t kLineWidth = 120;
// Nesting that may still share one line: an animation's bones, each with
// tracks of keys, each key a list of numbers.
constexpr int kOneLineDepth = 4;
constexpr int kIndent = 2;

std::string Number(double value) {
    char buffer[64];
    // A value that survives the trip through float takes the float overload, whose shortest form
    // is shorter: 0.15000000596046448 becomes 0.15. Other doubles keep all the digits they need.
    const float asFloat = static_cast<float>(value);
    std::to_chars_result result = static_cast<double>(asFloat) == value
                                      ? std::to_chars(buffer, buffer + sizeof buffer, asFloat)
                                      : std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (text == "-0") text = "-0.0";  // "-0" would read back as the integer 0
    return text;
}

std::string Scalar(const Json& value) {
    return value.is_number_float() ? Number(value.get<double>()) : value.dump();
}

bool IsNumbers(const Json& value) {
    if (!value.is_array()) return false;
    for (const Json& item : value) {
        if (!item.is_number()) return false;
    }
    return true;
}

// Containers below `value`, counting itself: 0 for a scalar.
int Depth(const Json& value) {
    if (!value.is_structured()) return 0;
    int deepest = 0;
    for (const Json& item : value) deepest = std::max(deepest, Depth(item));
    return deepest + 1;
}

std::string OneLine(const Json& value) {
    if (!value.is_structured()) return Scalar(value);
    const bool object = value.is_object();
    std::string text(1, object ? '{' : '[');
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) text += ", ";
        first = false;
        // The key goes through dump for its quotes and escapes. key() throws on an array iterator,
        // so only objects ask for it.
        if (object) text += Json(it.key()).dump() + ": ";
        text += OneLine(it.value());
    }
    return text + (object ? '}' : ']');
}

// A long list of numbers (an outline, a path) flows over as many lines as it needs.
void AppendNumbers(const Json& value, int indent, std::string& out) {
    const std::string inner(indent + kIndent, ' ');
    std::string line = inner;
    out += "[\n";
    for (size_t i = 0; i < value.size(); ++i) {
        const std::string number = Scalar(value[i]) + (i + 1 < value.size() ? "," : "");
        // The comma is already part of number, and the 1 is the space before it. The first number
        // of a line never breaks, so an overlong one cannot leave an empty line behind.
        if (line.size() > inner.size() && line.size() + 1 + number.size() > kLineWidth) {
            out += line + "\n";
            line = inner;
        }
        line += (line.size() > inner.size() ? " " : "") + number;
    }
    out += line + "\n" + std::string(indent, ' ') + "]";
}

void Append(const Json& value, int indent, size_t prefixWidth, std::string& out) {
    const std::string line = OneLine(value);
    // The 1 leaves room for a trailing comma. With indent 4 and a key text of 7 characters, the
    // value may take 108: 4 + 7 + 108 + 1 = 120.
    const bool fits = indent + prefixWidth + line.size() + 1 <= kLineWidth;
    // Scalars and empty containers have no other layout, so they stay on the line even when it
    // grows too wide.
    if (!value.is_structured() || value.empty() || (fits && Depth(value) <= kOneLineDepth)) {
        out += line;
        return;
    }
    if (IsNumbers(value)) {
        AppendNumbers(value, indent, out);
        return;
    }
    const bool object = value.is_object();
    const std::string inner(indent + kIndent, ' ');
    out += object ? "{\n" : "[\n";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += inner;
        std::string key = object ? Json(it.key()).dump() + ": " : "";
        out += key;
        Append(it.value(), indent + kIndent, key.size(), out);
    }
    out += "\n" + std::string(indent, ' ') + (object ? '}' : ']');
}

}  // namespace

std::string JsonText::Write(const Json& value) { return WriteAt(value, 0) + "\n"; }

std::string JsonText::WriteAt(const Json& value, int column) {
    std::string out;
    // The first line gets no spaces of its own, since the caller's text already reaches column.
    Append(value, column, 0, out);
    return out;
}

Json JsonText::FloatPrecision(const Json& value) {
    if (value.is_number_float()) return static_cast<double>(static_cast<float>(value.get<double>()));
    if (!value.is_structured()) return value;
    // Starting from the right kind keeps an empty object or array what it was instead of turning
    // it into null.
    Json out = value.is_object() ? Json::object() : Json::array();
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (value.is_object()) {
            out[it.key()] = FloatPrecision(it.value());
        } else {
            out.push_back(FloatPrecision(it.value()));
        }
    }
    return out;
}

}  // namespace Engine
