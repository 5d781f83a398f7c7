/*
 * Turns the program's arguments into a LaunchOptions and builds the help text from the same table,
 * so an option's parsing and its help line stay together. Parse walks the arguments once: it looks
 * each one up in Options(), finds its value if the row names one, and lets the row's `apply` check
 * it and write it into the result. Rules that span several options wait until the last argument is
 * read, so their order on the command line does not matter. The first problem ends the parse with
 * nullopt and a text in `error`; printing it is left to the caller.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <vector>

#include "app/ExitCode.h"

namespace App {

namespace {
// One option: its name, the name of its value (empty: a switch), its help
// line, and how it sets the options (returns an error text, empty when fine).
struct Option {
    std::string_view name;
    std::string_view value;
    std::string_view help;
    // Parse puts the option's name and a space before the returned text, so it is phrased to
    // follow a name: "--level" plus "expects a whole number...". A switch is called with an empty
    // view and ignores it.
    std::function<std::string(LaunchOptions&, std::string_view)> apply;
};

// The whole text must be the number. For "12x" from_chars reads 12 and stops at the x, so `end`
// falls short of the text's end and it is refused. Empty text, a leading space or a plus sign, and
// values too large for an int fail through `ec`. `out` keeps its old value on failure.
std::string ParseInt(std::string_view text, int min, int& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min) {
        return "expects a whole number of at least " + std::to_string(min) + ", got \"" + std::string(text) + "\"";
    }
    out = value;
    return {};
}

// Parsing into an unsigned type covers the whole 64-bit range, and from_chars takes no minus sign
// for one, so "-1" is refused rather than wrapped to the largest seed.
std::string ParseSeed(std::string_view text, uint64_t& out) {
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return "expects a whole number from 0 to 2^64-1, got \"" + std::string(text) + "\"";
    }
    out = value;
    return {};
}

// Accepts values above 0 up to and including `max`, fractions too, such as "0.5".
std::string ParsePositiveSeconds(std::string_view text, double max, double& out) {
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan" as numbers. NaN compares false with everything, so it
    // would pass both range checks; isfinite is what stops it.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0.0 ||
        value > max) {
        // The limit goes through an integer because to_string of a double would print
        // 10000000.000000 instead of 10000000.
        return "expects a number of seconds above 0 and at most " + std::to_string(static_cast<long long>(max)) +
               ", got \"" + std::string(text) + "\"";
    }
    out = value;
    return {};
}

// An empty string in LaunchOptions means the option was not given, so accepting "--script=" would
// make the program act as if no script had been asked for. It is reported instead.
std::string SetText(std::string& field, std::string_view value) {
    if (value.empty()) return "needs a non-empty value";
    field = std::string(value);
    return {};
}

// The table is built on the first call and lives until the program ends, so Parse can keep a
// pointer to a row. Rows appear in the help in this order. Each `apply` overwrites its field, so a
// repeated option takes its last value, and of --game and --placeholder, which share one field,
// the later one wins.
const std::vector<Option>& Options() {
    static const std::vector<Option> options{
        {"--headless", "", "run without a window (SDL offscreen driver, 1080x1920)",
         [](LaunchOptions& o, std::string_view) { return o.headless = true, std::string(); }},
        {"--frames", "N", "headless: run N frames of 1/60 s (default 1)",
         [](LaunchOptions& o, std::string_view v) { return ParseInt(v, 1, o.frames); }},
        {"--screenshot", "FILE.png", "save the last frame as PNG",
         [](LaunchOptions& o, std::string_view v) { return SetText(o.screenshot, v); }},
        {"--script", "S.json", "headless: play the script's actions, then end",
         [](LaunchOptions& o, std::string_view v) { return SetText(o.script, v); }},
        {"--max-seconds", "S", "script: stop the run after S game seconds (default 600)",
         [](LaunchOptions& o, std::string_view v) { return ParsePositiveSeconds(v, 1.0e7, o.maxSeconds); }},
        {"--seed", "N", "seed of the game's random source (default 1)",
         [](LaunchOptions& o, std::string_view v) { return ParseSeed(v, o.seed); }},
        {"--data-dir", "DIR", "folder of the save store and device id",
         [](LaunchOptions& o, std::string_view v) { return SetText(o.dataDir, v); }},
        {"--trace", "T.jsonl", "write the run's trace as JSON lines",
         [](LaunchOptions& o, std::string_view v) { return SetText(o.trace, v); }},
        {"--services", "FILE", "outside services settings (default: content/services.json)",
         [](LaunchOptions& o, std::string_view v) { return SetText(o.services, v); }},
        {"--offline", "", "no request to the outside services leaves the machine this run",
         [](LaunchOptions& o, std::string_view) { return o.offline = true, std::string(); }},
        {"--level", "N", "play level N (1 = the first) directly",
         [](LaunchOptions& o, std::string_view v) { return ParseInt(v, 1, o.level); }},
        {"--editor", "", "with --level: author the level's hint (panel, markers, save to the hint file)",
         [](LaunchOptions& o, std::string_view) { return o.editor = true, std::string(); }},
        {"--check-levels", "", "play every level headless by its hint; print \"N passed, N failed\"",
         [](LaunchOptions& o, std::string_view) { return o.checkLevels = true, std::string(); }},
        {"--solve-level", "N", "search lines that win level N without reading its hint; print them",
         [](LaunchOptions& o, std::string_view v) { return ParseInt(v, 1, o.solveLevel); }},
        {"--write-hint", "", "with --solve-level: store the lines found as the level's hint",
         [](LaunchOptions& o, std::string_view) { return o.writeHint = true, std::string(); }},
        {"--level-sheet", "FILE.png", "draw every level with its hint, mechanics and difficulty into one picture",
         [](LaunchOptions& o, std::string_view v) { return SetText(o.levelSheet, v); }},
        {"--test-app", "", "test build: rewards are granted without ads and ads are off",
         [](LaunchOptions& o, std::string_view) { return o.testApp = true, std::string(); }},
        {"--game", "", "start the game (the default; for scripts that say so)",
         [](LaunchOptions& o, std::string_view) { return o.placeholder = false, std::string(); }},
        {"--placeholder", "", "show the engine's placeholder scene instead of the game",
         [](LaunchOptions& o, std::string_view) { return o.placeholder = true, std::string(); }},
        {"--notify-in", "SECONDS", "schedule one reminder SECONDS from the start instead of days away",
         [](LaunchOptions& o, std::string_view v) { return ParsePositiveSeconds(v, 1.0e7, o.notifyIn); }},
        {"--ads", "FILE", "settings of the simulated ad networks (default: content/ads.json)",
         [](LaunchOptions& o, std::string_view v) { return SetText(o.adsFile, v); }},
        {"--log", "", "print engine diagnostics on stderr",
         [](LaunchOptions& o, std::string_view) { return o.log = true, std::string(); }},
        {"--write-icons", "DIR", "draw the game's icon into DIR/<size>x<size>/apps/whiskerby.png and end",
         [](LaunchOptions& o, std::string_view v) { return SetText(o.writeIcons, v); }},
        {"--export-sounds", "DIR", "write every sound and the music as DIR/<name>.wav and end",
         [](LaunchOptions& o, std::string_view v) { return SetText(o.exportSounds, v); }},
        {"--sound-device", "", "headless: play sound on the sound device (as a window run does)",
         [](LaunchOptions& o, std::string_view) { return o.soundDevice = true, std::string(); }},
        {"--version", "", "print the version and end",
         [](LaunchOptions& o, std::string_view) { return o.version = true, std::string(); }},
        {"--help", "", "show this help", [](LaunchOptions& o, std::string_view) { return o.help = true, std::string(); }},
    };
    return options;
}


// Options that only mean something together; empty when `given` is fine.
std::string CheckCombination(const LaunchOptions& options, const std::vector<std::string_view>& given) {
    // Looks at what was typed, not at the values. `frames` and `maxSeconds` start with usable
    // defaults, so "--frames 1" leaves the options just as they were without it, and only the list
    // of given names tells the two apart.
    auto has = [&](std::string_view name) { return std::ranges::find(given, name) != given.end(); };
    if (!options.script.empty() && !options.headless) return "--script needs --headless";
    if (!options.script.empty() && has("--frames")) return "--frames and --script do not go together";
    if (options.script.empty() && has("--max-seconds")) return "--max-seconds needs --script";
    // 0 can only mean that no level was given, since the option's own row refuses numbers below 1.
    // The same holds for `solveLevel` below.
    if (options.editor && options.level == 0) return "--editor needs --level";
    if (options.writeHint && options.solveLevel == 0) return "--write-hint needs --solve-level";
    return {};
}
}  // namespace

std::optional<LaunchOptions> CommandLine::Parse(std::span<const std::string_view> args, std::string& error) {
    LaunchOptions result;
    std::vector<std::string_view> given;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> inlineValue;
        // "--seed=7" is split into the name "--seed" and the value "7". Only the first equals sign
        // counts, so "--trace=a=b" names the file "a=b".
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const Option* option = nullptr;
        for (const Option& o : Options()) {
            // Names must match in full; abbreviations are not recognised.
            if (o.name == arg) option = &o;
        }
        if (!option) {
            error = "unknown option \"" + std::string(arg) + "\"";
            return std::nullopt;
        }
        std::string_view value;
        if (!option->value.empty()) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // The following argument is taken whatever it looks like, even if it starts with
                // dashes, and the increment keeps the loop from reading it again as an option.
                // "--trace --log" therefore traces into a file called "--log".
                value = args[++i];
            } else {
                error = std::string(arg) + " needs " + std::string(option->value);
                return std::nullopt;
            }
        } else if (inlineValue) {
            // A value on a switch is an error rather than ignored, so "--headless=0" cannot turn
            // headless on against its apparent meaning.
            error = std::string(arg) + " takes no value";
            return std::nullopt;
        }
        if (std::string problem = option->apply(result, value); !problem.empty()) {
            error = std::string(arg) + " " + problem;
            return std::nullopt;
        }
        given.push_back(option->name);
    }
    // These messages already name the options concerned, so no name is put in front.
    if (std::string problem = CheckCombination(result, given); !problem.empty()) {
        error = std::move(problem);
        return std::nullopt;
    }
    return result;
}

// Starts at 1 to leave out the program's name. The views point into `argv`, but the text options
// copy what they keep, so the result does not depend on it.
std::optional<LaunchOptions> CommandLine::Parse(int argc, char** argv, std::string& error) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args, error);
}

std::string CommandLine::Usage() {
    std::string text = "usage: whiskerby [options]\n\n";
    for (const Option& o : Options()) {
        std::string left = "  " + std::string(o.name);
        if (!o.value.empty()) left += " " + std::string(o.value);
        // Pads the left column so the help texts line up: "  --seed N" is 10 characters and gets
        // 16 spaces. The check matters because resize would cut a longer entry short; such a row
        // just starts its help further right.
        if (left.size() < 26) left.resize(26, ' ');
        text += left + " " + std::string(o.help) + "\n";
    }
    // The numbers come from the ExitCode constants, so the help follows when one changes.
    text += "\nexit codes: " + std::to_string(ExitCode::kOk) + " done, " + std::to_string(ExitCode::kFailed) +
            " failed, " + std::to_string(ExitCode::kBadInput) + " bad arguments or script, " +
            std::to_string(ExitCode::kOverTime) + " script past --max-seconds, " +
            std::to_string(ExitCode::kUntilTimedOut) + " \"until\" timed out\n";
    return text;
}

}  // namespace App
