#pragma once

#include <functional>

namespace Halvex::Plink {

// What the skin shop and its coin tab ask of the lobby and the gameplay
// flow above them; bound by whoever builds the lobby. Unbound links do nothing.
struct SkinShopLinks {
    std::function<void()> onBackInSkinShopPopup;   // the lobby closes the shop (an interstitial may come first)
    std::function<void()> onActiveNewSkinClicked;  // the use button; the lobby activates after any interstitial
    std::function<void()> onViewRewardedToEarnCoin;
    std::function<void()> updateTotalRewardedAds;
    std::function<void()> refreshLobbyDot;  // the lobby's skin-shop button mirrors the tab dots

    static void Call(const std::function<void()>& link) {
        if (link) link();
    }
};

}  // namespace Halvex::Plink
