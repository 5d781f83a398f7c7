#pragma once

namespace App {

// The program's exit codes, which scripts and CI read.
struct ExitCode final {
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;           // the renderer, a file or a scripted action failed
    static constexpr int kBadInput = 2;         // bad command line, unreadable or malformed script
    static constexpr int kOverTime = 3;         // the script ran past --max-seconds
    static constexpr int kUntilTimedOut = 4;    // an "until" saw no matching trace entry in time
};

}  // namespace App
