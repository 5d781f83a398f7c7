#pragma once

#include <vector>

#include "game/data/GameData.h"

namespace Halvex::Plink {

// The level track shared by both catalogues: which skins are reached by
// levels, and which one comes next.
class SkinUnlocks final {
public:
    static constexpr int kNone = 1000000;

    // The largest levelUnlock below the player's furthest level; 0 if none.
    template <class Skin>
    static int FindLastUnlock(const std::vector<Skin>& skins) {
        int last = 0;
        for (const Skin& skin : skins) {
            if (!skin.useCoin && skin.levelUnlock < GameData::UserLevelMax() && skin.levelUnlock > last) {
                last = skin.levelUnlock;
            }
        }
        return last;
    }

    // The index of the level-track skin with the smallest levelUnlock at or
    // past maxLevelId (ties to the lowest index); -1 if none. A skin the
    // player owns from the start is never an unlock to reach.
    template <class Skin>
    static int FindNextUnlock(const std::vector<Skin>& skins, int maxLevelId) {
        int best = kNone, index = -1;
        for (size_t i = 1; i < skins.size(); ++i) {
            const Skin& skin = skins[i];
            if (skin.useCoin || skin.isPreUnlocked || skin.levelUnlock < maxLevelId) continue;
            if (skin.levelUnlock < best) {
                best = skin.levelUnlock;
                index = static_cast<int>(i);
            }
        }
        return index;
    }
};

}  // namespace Halvex::Plink
