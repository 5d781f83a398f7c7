#pragma once

#include <array>
#include <functional>

#include "game/core/Callback.h"
#include "game/flow/Navigation.h"

namespace Halvex::Plink {

// The interstitial that may come before a navigation. Each navigation has a
// route: what it does when no ad comes (at once) and what it does once its
// ad has been hidden. Passing the gate asks whether an ad is due, given what
// is pending now (while one navigation waits for its ad, no second ad is
// due); when one shows, the navigation is held until OnAdHidden.
//
//   gate.ads = {isDue, show, counted};
//   gate.SetRoute(Navigation::StartGame, {start, start});
//   gate.Pass(Navigation::StartGame);
class InterstitialGate final {
public:
    struct Route {
        Callback withoutAd;
        Callback afterAd;
    };
    struct Ads {
        std::function<bool(Navigation pending)> isDue;  // due and loaded
        // Asks for the ad; one that comes up says so through OnAdShown before this returns.
        std::function<void(Navigation value)> show;
        Callback counted;  // an interstitial was watched to its end
    };

    Ads ads;

    void SetRoute(Navigation value, Route route);

    // The route's action without an ad, at once, unless an ad is due and shows.
    void Pass(Navigation value);
    // The same with this caller's own action in place of the route's.
    void Pass(Navigation value, const Callback& withoutAd);

    void OnAdShown() { adShown = true; }
    // A full-screen ad was hidden: the navigation held for it runs its after-ad action.
    void OnAdHidden();

    // Lets go of a held navigation without running it.
    void Forget() { waiting = Navigation::NoWhere; }

    // The navigation held for its ad; NoWhere when none is.
    Navigation Waiting() const { return waiting; }

private:
    static size_t Index(Navigation value) { return static_cast<size_t>(value); }
    bool ShowAd(Navigation value);

    std::array<Route, 12> routes;
    Navigation waiting = Navigation::NoWhere;
    bool adShown = false;
};

}  // namespace Halvex::Plink
