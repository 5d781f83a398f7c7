#include "game/flow/InterstitialGate.h"

#include <utility>

namespace Halvex::Plink {

void InterstitialGate::SetRoute(Navigation value, Route route) {
    if (Index(value) < routes.size()) routes[Index(value)] = std::move(route);
}

void InterstitialGate::Pass(Navigation value) {
    if (Index(value) >= routes.size()) return;
    // A copy: the action may set routes again.
    const Callback withoutAd = routes[Index(value)].withoutAd;
    Pass(value, withoutAd);
}

void InterstitialGate::Pass(Navigation value, const Callback& withoutAd) {
    const auto run = [&withoutAd] {
        if (withoutAd) withoutAd();
    };
    if (!ads.isDue || !ads.isDue(waiting)) {
        run();
        return;
    }
    waiting = value;
    if (ShowAd(value)) return;  // OnAdHidden runs the navigation
    // Refused at once: no hidden event will come, so go on now, unless the
    // ad manager already said "hidden" while refusing and it has run.
    if (waiting != value) return;
    waiting = Navigation::NoWhere;
    run();
}

bool InterstitialGate::ShowAd(Navigation value) {
    adShown = false;
    if (ads.show) ads.show(value);
    return adShown;
}

void InterstitialGate::OnAdHidden() {
    if (waiting == Navigation::NoWhere) return;  // a rewarded or app-open ad: nothing was waiting
    const Navigation value = waiting;
    waiting = Navigation::NoWhere;  // before the action, which may pass the gate again
    if (Index(value) < routes.size()) {
        const Callback afterAd = routes[Index(value)].afterAd;
        if (afterAd) afterAd();
    }
    if (ads.counted) ads.counted();
}

}  // namespace Halvex::Plink
