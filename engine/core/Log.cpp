/*
 * Writes each message to stderr followed by a newline, passing its length as the precision because
 * a string_view need not end in a null.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {

namespace {
bool gEnabled = false;
}

void Log::SetEnabled(bool enabled) { gEnabled = enabled; }
bool Log::Enabled() { return gEnabled; }

void Log::Info(std::string_view message) {
    if (gEnabled) std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

void Log::Error(std::string_view message) {
    std::fprintf(stderr, "whiskerby: %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace Engine
