/*
 * Holds at most one win reward in two store entries, a coin count and an item name; the count
 * alone decides whether a reward exists.
 */
#include "game/data/UnpaidWinReward.h"

#include "game/core/Keys.h"
#include "game/data/GameData.h"

namespace Halvex::Plink {

void UnpaidWinReward::Keep(int coins, std::string_view itemName) {
    Engine::KeyValueStore& store = GameData::Store();
    store.SetInt(Keys::UnpaidWinCoinsKey, coins);
    store.SetString(Keys::UnpaidWinCoinItemKey, itemName);
    store.Flush();
}

void UnpaidWinReward::Clear() {
    Engine::KeyValueStore& store = GameData::Store();
    // Nothing is flushed on this path. Clearing leaves the item name behind, which Kept ignores
    // while the count is 0.
    if (store.GetInt(Keys::UnpaidWinCoinsKey, 0) == 0) return;
    store.SetInt(Keys::UnpaidWinCoinsKey, 0);
    store.Flush();
}

std::optional<UnpaidWinReward::Reward> UnpaidWinReward::Kept() {
    const Engine::KeyValueStore& store = GameData::Store();
    const int coins = store.GetInt(Keys::UnpaidWinCoinsKey, 0);
    if (coins <= 0) return std::nullopt;
    return Reward{coins, store.GetString(Keys::UnpaidWinCoinItemKey)};
}

}  // namespace Halvex::Plink
