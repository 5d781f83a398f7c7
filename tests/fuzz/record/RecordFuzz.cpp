#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/JsonRecord.h"

namespace {

// One field of each kind a stored record holds.
struct Record {
    int count = 3;
    float ratio = 0.5f;
    bool flag = true;
    std::string name = "cat";
    auto Fields() {
        return std::array{Engine::JsonField{"count", &count}, Engine::JsonField{"ratio", &ratio},
                          Engine::JsonField{"flag", &flag}, Engine::JsonField{"name", &name}};
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto record = Engine::JsonRecord::Read<Record>(text)) {
        // What was read writes back to a text that reads as the same record.
        const std::string written = Engine::JsonRecord::Write(*record);
        const auto again = Engine::JsonRecord::Read<Record>(written);
        if (!again || Engine::JsonRecord::Write(*again) != written) __builtin_trap();
    }
    if (const auto value = Engine::JsonRecord::Parse(text)) (void)Engine::JsonRecord::Dump(*value);
    return 0;
}
