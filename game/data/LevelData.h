#pragma once

#include <array>
#include <string>

#include "engine/storage/JsonRecord.h"

namespace Halvex::Plink {

// The level record, stored as JSON under Keys::LevelDataKey. Indices are
// zero-based; the members are written in declaration order.
struct LevelData {
    int LastProcessing = 0;  // highest index the player may play
    int Current = 0;         // index of the current level
    int LastWin = -1;        // highest index ever won; -1 when none
    int Count = 0;           // catalogue size the record was last aligned to
    // Skipped indices, each followed by the separator: ";3;7;". Entries are
    // never removed and may repeat.
    std::string LevelsSkip = ";";

    auto Fields() {
        return std::array{Engine::JsonField{"LastProcessing", &LastProcessing},
                          Engine::JsonField{"Current", &Current},
                          Engine::JsonField{"LastWin", &LastWin},
                          Engine::JsonField{"Count", &Count},
                          Engine::JsonField{"LevelsSkip", &LevelsSkip}};
    }

    void AppendLevelSkip(int levelId);
    bool ContainsLevelSkip(int levelId) const;
};

}  // namespace Halvex::Plink
