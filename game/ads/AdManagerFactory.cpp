/*
 * Makes the shared ad manager on demand, and points the core module's rewarded-ad question at it
 * whenever one is installed.
 */
#include "game/ads/AdManagerFactory.h"

#include <utility>

#include "game/ads/AAdManager.h"
#include "game/ads/MediationAdManager.h"
#include "game/core/Utils.h"

namespace Halvex::Ads {

namespace {
// Looks the manager up at each call, so a replacement answers at once, and a dropped one is made
// anew by the question itself.
bool CurrentManagerHasRewardedAd() { return AdManagerFactory::GetAdManager().IsRewardedVideoAvailable(); }
}  // namespace

AAdManager& AdManagerFactory::GetAdManager() { return *GetAdManagerHandle(); }

std::shared_ptr<AAdManager> AdManagerFactory::GetAdManagerHandle() {
    // The network pointer is read only here, so setting another one later leaves an existing
    // manager unchanged.
    if (!adManager) Use(std::make_shared<MediationAdManager>(mediationSdk));
    return adManager;
}

void AdManagerFactory::SetAdManager(std::shared_ptr<AAdManager> manager) {
    if (manager) {
        Use(std::move(manager));
    } else {
        adManager.reset();
    }
}

void AdManagerFactory::Use(std::shared_ptr<AAdManager> manager) {
    adManager = std::move(manager);
    // game/core cannot see the ads module: it asks through this hook.
    Plink::Utils::SetRewardedVideoAvailableSource(&CurrentManagerHasRewardedAd);
}

}  // namespace Halvex::Ads
