#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/level/HintData.h"

namespace Halvex::Plink {

// Hint files parsed once per process and shared by every world: each level
// attempt of a checker or solver starts a hint controller of its own. Keyed
// by the file's text, so an edited file is parsed anew.
class HintDataCache final {
public:
    struct Parsed {
        std::optional<HintData> data;  // as HintData::Parse gives it
        std::string error;
    };

    HintDataCache() = delete;

    static std::shared_ptr<const Parsed> Get(std::string_view text);
};

}  // namespace Halvex::Plink
