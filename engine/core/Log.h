#pragma once

#include <string_view>

namespace Engine {

// Diagnostics go to stderr. Errors (bad data the game recovered from) always
// print; chatter prints only when enabled with --log.
class Log final {
public:
    static void SetEnabled(bool enabled);
    static bool Enabled();
    static void Info(std::string_view message);
    static void Error(std::string_view message);
};

}  // namespace Engine
