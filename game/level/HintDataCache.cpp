/*
 * Get goes through one process-wide cache; a failed parse is also a non-null result, with `data`
 * empty and the reason in `error`.
 */
#include "game/level/HintDataCache.h"

#include "engine/core/SharedCache.h"

namespace Halvex::Plink {

std::shared_ptr<const HintDataCache::Parsed> HintDataCache::Get(std::string_view text) {
    static Engine::SharedCache<std::string, Parsed> parses(8);  // the game has one hint file
    return parses.Get(text, [text] {
        auto parsed = std::make_shared<Parsed>();
        parsed->data = HintData::Parse(text, &parsed->error);
        return std::shared_ptr<const Parsed>(std::move(parsed));
    });
}

}  // namespace Halvex::Plink
