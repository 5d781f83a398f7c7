#pragma once

#include <functional>
#include <string_view>

namespace Halvex::Plink {

// What the wallet asks of the game around it: test-app mode, the coin
// sound and the attribution reports of coins spent and earned. The app
// manager binds them at start; an unbound link does nothing (or answers
// false), so a wallet also works on its own.
struct WalletLinks {
    std::function<bool()> isTestApp;
    std::function<void()> playCoinsSound;
    std::function<void(std::string_view itemName, int cost)> spentCoins;
    std::function<void(std::string_view itemName, int value)> earnedCoins;

    bool IsTestApp() const { return isTestApp && isTestApp(); }
    void PlayCoinsSound() const {
        if (playCoinsSound) playCoinsSound();
    }
    void SpentCoins(std::string_view itemName, int cost) const {
        if (spentCoins) spentCoins(itemName, cost);
    }
    void EarnedCoins(std::string_view itemName, int value) const {
        if (earnedCoins) earnedCoins(itemName, value);
    }
};

}  // namespace Halvex::Plink
