#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/level/HintData.h"
#include "game/level/HintFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (const auto hints = Halvex::Plink::HintData::Parse(text, &error)) (void)hints->ToJson();
    // Putting a level into the file is the other reader of the same text.
    Halvex::Plink::HintLevel level;
    level.levelName = "level_1";
    if (const auto edited = Halvex::Plink::HintFile::WithLevel(text, level, &error)) {
        if (!Halvex::Plink::HintData::Parse(*edited, &error)) __builtin_trap();
    }
    return 0;
}
