#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Halvex::Plink {

// The base coins of a win, kept in the store from the moment the results
// popup shows them until they are paid, so that no way out of the popup (a
// quit, a kill) loses them: whatever is still kept is paid at the next start.
// Both writes flush, and a payment writes its balance and the clearing in the
// same transaction, so a kill never pays twice nor loses the coins.
class UnpaidWinReward final {
public:
    UnpaidWinReward() = delete;

    struct Reward {
        int coins = 0;
        std::string itemName;
    };

    static void Keep(int coins, std::string_view itemName);
    static void Clear();
    // The kept reward, if any with more than 0 coins.
    static std::optional<Reward> Kept();
};

}  // namespace Halvex::Plink
