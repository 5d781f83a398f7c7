#pragma once

#include <functional>

namespace Halvex::Plink {

// What the skin controller asks of the app and the flow above it. Whoever
// builds the game binds them; unbound, a claim is never a test build's
// instant grant and the no-ads notice is not shown.
struct SkinLinks {
    std::function<bool()> isTestApp;
    std::function<void()> showPopupNoAds;
    std::function<void()> updateTotalRewardedAds;  // restarts the interstitial pacing clock

    bool IsTestApp() const { return isTestApp && isTestApp(); }
    void ShowPopupNoAds() const {
        if (showPopupNoAds) showPopupNoAds();
    }
    void UpdateTotalRewardedAds() const {
        if (updateTotalRewardedAds) updateTotalRewardedAds();
    }
};

}  // namespace Halvex::Plink
