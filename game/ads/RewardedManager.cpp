/*
 * Pairs nine notifications of the ad manager with nine listeners by array index, and attaches them
 * while the component is enabled. OnEnable takes the current manager from the factory, remembers
 * it weakly and stores one token per listener; OnDisable uses that same manager and those tokens
 * to detach them.
 */
#include "game/ads/RewardedManager.h"

#include "game/ads/AAdManager.h"
#include "game/ads/AdManagerFactory.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"

namespace Halvex::Ads {

namespace {

using Plink::Signals;

// The nine notifications in the order the listeners are added and removed.
std::array<AdNotification*, 9> Notifications(AAdManager& ads) {
    return {&ads.RewardedAdsSkip,        &ads.RewardedAdsHint,           &ads.RewardedAdsClaimCatSkin,
            &ads.RewardedAdsClaimHouseSkin, &ads.RewardedAdsEarnCoin,     &ads.RewardedAdsWinMultiplyCoin,
            &ads.RewardedAdReady,        &ads.RewardedAdShowFailed,      &ads.RewardedAdDismissed};
}

template <class Event>
AdNotification::Listener Raises() {
    return [](AAdManager&, const EventArgs&) { Signals::Get<Event>().Dispatch(); };
}

// Entry i must answer entry i of Notifications: index 1 is the hint in both, index 7 the failed
// show. Reordering one array alone still compiles but raises the wrong events.
std::array<AdNotification::Listener, 9> Listeners() {
    return {Raises<Plink::OnRewardedAdsSkipEvent>(),
            Raises<Plink::OnRewardedAdsHintEvent>(),
            Raises<Plink::OnRewardedAdsClaimCatSkinEvent>(),
            Raises<Plink::OnRewardedAdsClaimHouseSkinEvent>(),
            Raises<Plink::OnRewardedAdsEarnCoinEvent>(),
            Raises<Plink::OnRewardedAdsWinMultiplyCoinEvent>(),
            [](AAdManager&, const EventArgs&) {},  // a loaded ad needs no game code
            Raises<Plink::OnRewardedShowFailEvent>(),
            Raises<Plink::OnRewardedDismissedEvent>()};
}

}  // namespace

void RewardedManager::OnEnable() {
    std::shared_ptr<AAdManager> ads = AdManagerFactory::GetAdManagerHandle();
    // Held weakly, so this component does not keep a replaced manager alive.
    subscribed = ads;
    const auto notifications = Notifications(*ads);
    auto listeners = Listeners();
    for (size_t i = 0; i < kListenerCount; ++i) tokens[i] = notifications[i]->AddListener(std::move(listeners[i]));
}

void RewardedManager::OnDisable() {
    // A manager replaced meanwhile took its listeners with it.
    if (std::shared_ptr<AAdManager> ads = subscribed.lock()) {
        const auto notifications = Notifications(*ads);
        for (size_t i = 0; i < kListenerCount; ++i) notifications[i]->RemoveListener(tokens[i]);
    }
    subscribed.reset();
    // Cleared even when the manager has gone, so no old token is left for the next one.
    tokens = {};
}

}  // namespace Halvex::Ads
