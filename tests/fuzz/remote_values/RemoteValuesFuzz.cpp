#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/RemoteValues.h"
#include "sdk/ServicesSettings.h"

// Both texts the services read from outside: a server's remote values (and
// their cached copy) and the services settings file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (const auto values = Sdk::RemoteValues::Parse(text, error)) {
        for (const auto& [key, value] : *values) {
            (void)Sdk::RemoteValues::AsLong(value);
            (void)Sdk::RemoteValues::AsString(value);
        }
        // What is cached reads back the same.
        if (!Sdk::RemoteValues::Parse(Sdk::RemoteValues::Write(*values), error)) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    (void)Sdk::ServicesSettings::Parse(text, error);
    return 0;
}
