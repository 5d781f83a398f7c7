#pragma once

#include <string_view>

namespace Halvex::Analytics {

// The game's one door to its analytics and attribution events, so game code
// never builds event names or parameters itself. This first version sends
// nothing out: each event is written to the trace as an "analytics" entry
// {"event": name, "params": {name: text, ...}}, parameter values as text.
class GameAnalytics final {
public:
    GameAnalytics() = delete;

    static constexpr std::string_view EventCurrencyEarn = "af_currency_earn";
    static constexpr std::string_view EventCurrencySpend = "af_currency_spend";
    static constexpr std::string_view ParamItemName = "item_name";
    static constexpr std::string_view ParamItemValue = "item_value";

    // Coins were added to the wallet.
    static void SendEarnVirtualCurrencyToAttribution(std::string_view itemName, int value);
    // Coins were spent.
    static void SendSpendVirtualCurrencyToAttribution(std::string_view itemName, int value);
};

}  // namespace Halvex::Analytics
