/*
 * Puts one level's entry into hint JSON by splicing text, since writing out the parsed tree would
 * lose the file's layout. WithLevel has the whole text parsed first, because the scanner below
 * indexes without bounds checks and relies on well-formed input. ScanRoot and ArrayElements then
 * give character spans, Layout renders the entry in the file's indentation, and one replacement is
 * made in a copy. SaveLevel adds the folder check, the read and the swap through a temporary file.
 */
#include "game/level/HintFile.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/core/SmallFile.h"
#include "engine/platform/ContentFolder.h"
#include "engine/storage/JsonText.h"
#include "game/core/GameBuild.h"

namespace Halvex::Plink {

namespace {

using Json = nlohmann::ordered_json;

// Where things are in a text that nlohmann has already accepted as JSON, so
// the scan can trust its structure.
struct Span {
    size_t begin = 0;
    size_t end = 0;  // one past the last character
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

size_t SkipSpace(std::string_view s, size_t i) {
    while (i < s.size() && IsSpace(s[i])) ++i;
    return i;
}

// Takes the index of the opening quote and returns the one after the closing quote. A backslash
// skips the character behind it, so in "a\"b" the inner quote does not end the string.
size_t SkipString(std::string_view s, size_t i) {
    for (++i; i < s.size() && s[i] != '"'; ++i) {
        if (s[i] == '\\') ++i;
    }
    return i + 1;
}

// Both bracket kinds share one depth count, which is enough because the parser has already matched
// them. Strings are jumped whole, so brackets inside them don't count: [{"a":"]"}] goes 1, 2, 1, 0
// and ends at the last character. Numbers and literals run to the next space, comma or closing
// bracket.
size_t SkipValue(std::string_view s, size_t i) {
    if (s[i] == '"') return SkipString(s, i);
    if (s[i] == '{' || s[i] == '[') {
        int depth = 0;
        while (i < s.size()) {
            const char c = s[i];
            if (c == '"') {
                i = SkipString(s, i);
                continue;
            }
            if (c == '{' || c == '[') ++depth;
            if ((c == '}' || c == ']') && --depth == 0) return i + 1;
            ++i;
        }
        return i;
    }
    while (i < s.size() && !IsSpace(s[i]) && s[i] != ',' && s[i] != ']' && s[i] != '}') ++i;
    return i;
}

// The root object's members: the span of the "ListHints" value (the last one,
// as the parser keeps), the root's closing brace and whether it has members.
struct RootLayout {
    std::optional<Span> listHints;
    size_t closingBrace = 0;
    bool hasMembers = false;
    std::string memberIndent;  // what stands before the first member on its line; empty when compact
    bool compact = true;
};

// The whitespace from the start of the line up to `at`, when only whitespace precedes it on that line.
std::optional<std::string> LinePrefix(std::string_view s, size_t at) {
    size_t start = at;
    while (start > 0 && (s[start - 1] == ' ' || s[start - 1] == '\t')) --start;
    // Text on the very first line has no newline before it, so it gives none even when indented;
    // an empty string means a line start without indentation.
    if (start == 0 || s[start - 1] != '\n') return std::nullopt;
    return std::string(s.substr(start, at - start));
}

RootLayout ScanRoot(std::string_view s) {
    RootLayout layout;
    size_t i = SkipSpace(s, 0) + 1;  // past '{'
    for (;;) {
        i = SkipSpace(s, i);
        if (s[i] == '}') break;
        // The first member alone decides the indentation; a root without members stays compact,
        // even when its braces stand on separate lines.
        if (!layout.hasMembers) {
            if (auto prefix = LinePrefix(s, i)) {
                layout.memberIndent = *prefix;
                layout.compact = false;
            }
        }
        layout.hasMembers = true;
        const size_t keyEnd = SkipString(s, i);
        const Json key = Json::parse(s.substr(i, keyEnd - i));
        i = SkipSpace(s, keyEnd) + 1;  // past ':'
        i = SkipSpace(s, i);
        const size_t valueEnd = SkipValue(s, i);
        if (key == "ListHints") layout.listHints = Span{i, valueEnd};
        i = SkipSpace(s, valueEnd);
        if (s[i] == ',') ++i;
    }
    layout.closingBrace = i;
    return layout;
}

std::vector<Span> ArrayElements(std::string_view s, Span array) {
    std::vector<Span> elements;
    size_t i = array.begin + 1;
    for (;;) {
        i = SkipSpace(s, i);
        if (i >= array.end || s[i] == ']') break;
        const size_t end = SkipValue(s, i);
        elements.push_back({i, end});
        i = SkipSpace(s, end);
        if (s[i] == ',') ++i;
    }
    return elements;
}

// A coordinate as stored: hundredths of a world unit, computed in double so
// that 0.35f is written "0.35", and no negative zero.
double Stored(float value) {
    // JSON has no NaN or infinity, so such a value is stored as 0.
    if (!std::isfinite(value)) return 0.0;
    // 0.35f is about 0.34999999 as a double; times 100 it rounds to 35, and 35 / 100 gives 0.35. A
    // value of -0.001 rounds to -0.0, which the next line turns into 0.0.
    const double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    return rounded == 0.0 ? 0.0 : rounded;
}

Json EntryJson(const HintLevel& level) {
    Json items = Json::array();
    for (const HintItem& item : level.ListItems) {
        Json positions = Json::array();
        for (const HintPosition& p : item.ListPos) {
            positions.push_back({{"pos", {{"x", Stored(p.pos.x)}, {"y", Stored(p.pos.y)}}}});
        }
        items.push_back({{"itemIndex", item.itemIndex}, {"ListPos", std::move(positions)}});
    }
    return {{"levelName", level.levelName}, {"ListItems", std::move(items)}};
}

// `value` laid out with `indent` spaces per level (compact when negative),
// every line after the first starting with `prefix`. A file indented with
// spaces gets the layout of hand-edited content: points on one line.
std::string Layout(const Json& value, char indentChar, int indent, const std::string& prefix) {
    if (indent >= 0 && indentChar == ' ' && prefix.find_first_not_of(' ') == std::string::npos) {
        return Engine::JsonText::WriteAt(value, static_cast<int>(prefix.size()));
    }
    const std::string text = value.dump(indent, indentChar);
    std::string out;
    // dump escapes line breaks inside strings, so each newline here belongs to the layout and the
    // prefix can't end up inside a name.
    for (char c : text) {
        out += c;
        if (c == '\n') out += prefix;
    }
    return out;
}

}  // namespace

float HintFile::Rounded(float value) { return static_cast<float>(Stored(value)); }

std::optional<std::string> HintFile::WithLevel(std::string_view text, const HintLevel& level, std::string* error) {
    const Json entry = EntryJson(level);
    if (SkipSpace(text, 0) == text.size()) return Engine::JsonText::Write(Json{{"ListHints", Json::array({entry})}});

    std::string problem;
    // A failed parse leaves null here. The checks below must pass before ScanRoot, which could run
    // past the end of broken text.
    const Json root = Engine::BoundedJson::Parse<Json>(text, problem).value_or(Json());
    if (!problem.empty()) {
        if (error) *error = "the hint file " + problem;
        return std::nullopt;
    }
    if (!root.is_object()) {
        if (error) *error = "the hint file is not a JSON object";
        return std::nullopt;
    }
    if (root.contains("ListHints") && !root["ListHints"].is_array()) {
        if (error) *error = "\"ListHints\" of the hint file is not an array";
        return std::nullopt;
    }

    const RootLayout layout = ScanRoot(text);
    // One indentation step: the root's members stand one step in.
    const int step = layout.compact ? -1 : static_cast<int>(layout.memberIndent.size());
    // Members two spaces in give a step of 2 and entries four spaces in; one tab gives a step of 1
    // and entries two tabs in.
    const char indentChar = layout.memberIndent.empty() ? ' ' : layout.memberIndent[0];
    const std::string entryPrefix = layout.compact ? std::string() : layout.memberIndent + layout.memberIndent;
    // Spans found in `text` hold for this copy just until its first edit, so each path below makes
    // one replacement and returns.
    std::string out(text);

    if (!layout.listHints) {
        // A file without hints yet: the member goes after the last one, before the closing brace.
        std::string insert = layout.hasMembers ? "," : "";
        if (layout.compact) {
            insert += "\"ListHints\":" + Layout(Json::array({entry}), indentChar, step, "");
        } else {
            insert += "\n" + layout.memberIndent + "\"ListHints\": " +
                      Layout(Json::array({entry}), indentChar, step, layout.memberIndent) + "\n";
        }
        // Backs up over the whitespace before the brace so that the comma follows the last value
        // directly; the inserted text brings its own line break. Compact text is inserted right at
        // the brace.
        size_t at = layout.closingBrace;
        while (!layout.compact && at > 0 && IsSpace(out[at - 1])) --at;
        out.replace(at, layout.closingBrace - at, insert);
        return out;
    }

    const std::vector<Span> elements = ArrayElements(text, *layout.listHints);
    for (const Span& element : elements) {
        const Json existing = Json::parse(text.substr(element.begin, element.end - element.begin));
        // Entries that are not objects, or have no string name, are passed over and left alone;
        // `end()` stands for "not found" in either case.
        const auto name = existing.is_object() ? existing.find("levelName") : existing.end();
        if (name != existing.end() && name->is_string() && *name == level.levelName) {
            // An entry that starts its own line keeps that line's indentation, even where it
            // differs from the computed one.
            const std::string prefix = LinePrefix(text, element.begin).value_or(entryPrefix);
            out.replace(element.begin, element.end - element.begin, Layout(entry, indentChar, step, prefix));
            return out;
        }
    }

    if (elements.empty()) {
        const Span array = *layout.listHints;
        const std::string fresh =
            layout.compact ? "[" + Layout(entry, indentChar, step, "") + "]"
                           : "[\n" + entryPrefix + Layout(entry, indentChar, step, entryPrefix) + "\n" + layout.memberIndent + "]";
        out.replace(array.begin, array.end - array.begin, fresh);
        return out;
    }

    const Span& last = elements.back();
    const std::optional<std::string> lastPrefix = LinePrefix(text, last.begin);
    std::string insert = ",";
    // Follows the last entry's habit: if that stands on a line of its own, the new one gets a line
    // with the same prefix, otherwise it continues the line.
    if (lastPrefix) {
        insert += "\n" + *lastPrefix + Layout(entry, indentChar, step, *lastPrefix);
    } else {
        insert += (layout.compact ? "" : " ") + Layout(entry, indentChar, step, "");
    }
    out.insert(last.end, insert);
    return out;
}

bool HintFile::SaveLevel(const std::filesystem::path& file, const HintLevel& level, std::string* error) {
    // Installed content belongs to the package: an edit there would be lost on update.
    if (std::string refusal = Engine::ContentFolder::WriteRefusal(file, GameBuild::kName); !refusal.empty()) {
        if (error) *error = refusal + "; author hints on a copy of the content (WHISKERBY_CONTENT=copy)";
        return false;
    }
    std::string text;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::string problem;
        std::optional<std::string> read = Engine::SmallFile::Read(file, problem);
        if (!read) {
            if (error) *error = "cannot read " + file.string() + ": it " + problem;
            return false;
        }
        text = std::move(*read);
    }
    std::string problem;
    const std::optional<std::string> updated = WithLevel(text, level, &problem);
    if (!updated) {
        if (error) *error = file.string() + ": " + problem + "; not overwritten";
        return false;
    }
    std::filesystem::path temporary = file;
    // Appends to the file name, so hints.json is written as hints.json.saving in the same folder,
    // where the rename needs no copying between drives.
    temporary += ".saving";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << *updated;
        // Closing flushes the buffer, so a full disk shows in the stream's state before the old
        // file is replaced.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            if (error) *error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        if (error) *error = "cannot replace " + file.string();
        return false;
    }
    return true;
}

}  // namespace Halvex::Plink
