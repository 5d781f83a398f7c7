#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/HintLevel.h"

namespace Halvex::Plink {

// Every level's hint, as the hint file holds them:
//   {"ListHints": [{"levelName": "level_1",
//                   "ListItems": [{"itemIndex": 0, "ListPos": [{"pos": {"x": 0, "y": -3}}, ...]}]}]}
struct HintData {
    std::vector<HintLevel> ListHints;

    // The first hint whose levelName equals `levelName` exactly; null if none.
    const HintLevel* Find(std::string_view levelName) const;

    // None, with the reason in `error`, when the text is not JSON or not an
    // object. Entries of the wrong shape are skipped and named in `error`;
    // the rest is kept.
    static std::optional<HintData> Parse(std::string_view text, std::string* error = nullptr);
    std::string ToJson() const;
};

}  // namespace Halvex::Plink
