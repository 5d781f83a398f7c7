/*
 * Turns what an ad implementation reports into notifications with this manager as sender, and
 * sends the two full-screen events over the signal bus. A derived manager calls the raisers from
 * its network callbacks. A paid reward goes through RaiseEarnedReward, which picks the raiser by
 * placement name and then raises the common count.
 */
#include "game/ads/AAdManager.h"

#include "game/ads/AdPlacement.h"
#include "game/ads/EventArgs.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"

namespace Halvex::Ads {

// The raisers are virtual and RaiseEarnedReward calls them instead of the notifications, so an
// override in a derived manager sees the paid rewards too.
void AAdManager::OnInterstitialAdReady(const EventArgs& e) { InterstitialAdReady.Raise(*this, e); }
void AAdManager::OnInterstitialAdNotAvailable(const EventArgs& e) { InterstitialAdNotAvailable.Raise(*this, e); }
void AAdManager::OnInterstitialAdOpening(const EventArgs& e) { InterstitialAdOpening.Raise(*this, e); }
void AAdManager::OnInterstitialAdShowFailed(const EventArgs& e) { InterstitialAdShowFailed.Raise(*this, e); }
void AAdManager::OnInterstitialAdShowSucceeded(const EventArgs& e) { InterstitialAdShowSucceeded.Raise(*this, e); }
void AAdManager::OnInterstitialAdClosed(const EventArgs& e) { InterstitialAdClosed.Raise(*this, e); }
void AAdManager::OnRewardedAdReady(const EventArgs& e) { RewardedAdReady.Raise(*this, e); }
void AAdManager::OnRewardedAdShowFailed(const EventArgs& e) { RewardedAdShowFailed.Raise(*this, e); }
void AAdManager::OnRewardedAdOpened(const EventArgs& e) { RewardedAdOpened.Raise(*this, e); }
void AAdManager::OnRewardedAdDismissed(const EventArgs& e) { RewardedAdDismissed.Raise(*this, e); }
void AAdManager::OnRewardedForCount(const EventArgs& e) { RewardedForCount.Raise(*this, e); }
void AAdManager::OnRewardedAdsSkip(const EventArgs& e) { RewardedAdsSkip.Raise(*this, e); }
void AAdManager::OnRewardedAdsHint(const EventArgs& e) { RewardedAdsHint.Raise(*this, e); }
void AAdManager::OnRewardedAdsUnlockLevel(const EventArgs& e) { RewardedAdsUnlockLevel.Raise(*this, e); }
void AAdManager::OnRewardedAdsClaimCatSkin(const EventArgs& e) { RewardedAdsClaimCatSkin.Raise(*this, e); }
void AAdManager::OnRewardedAdsClaimHouseSkin(const EventArgs& e) { RewardedAdsClaimHouseSkin.Raise(*this, e); }
void AAdManager::OnRewardedAdsEarnCoin(const EventArgs& e) { RewardedAdsEarnCoin.Raise(*this, e); }
void AAdManager::OnRewardedAdsWinMultiplyCoin(const EventArgs& e) { RewardedAdsWinMultiplyCoin.Raise(*this, e); }

void AAdManager::RaiseEarnedReward(const AdPlacement& placement) {
    const std::string& name = placement.GetPlacementName();
    // The comparison is exact and case-sensitive: "skiplevel" would match no branch.
    if (name == AdPlacement::SkipLevel) {
        OnRewardedAdsSkip(placement);
    } else if (name == AdPlacement::ShowHint) {
        OnRewardedAdsHint(placement);
    } else if (name == AdPlacement::UnlockLevel) {
        OnRewardedAdsUnlockLevel(placement);
    } else if (name == AdPlacement::ClaimCatSkin) {
        OnRewardedAdsClaimCatSkin(placement);
    } else if (name == AdPlacement::ClaimHouseSkin) {
        OnRewardedAdsClaimHouseSkin(placement);
    } else if (name == AdPlacement::EarnCoin) {
        OnRewardedAdsEarnCoin(placement);
    } else if (name == AdPlacement::WinMultiplyCoin) {
        OnRewardedAdsWinMultiplyCoin(placement);
    }
    // Stands outside the chain so that a reward with an unknown name is still counted, and after
    // it so that the specific listeners have finished first. "EarnCoin" raises RewardedAdsEarnCoin
    // and then RewardedForCount, while "Other" raises RewardedForCount alone.
    OnRewardedForCount(placement);
}

void AAdManager::DispatchFullscreenAdsShown() { Plink::Signals::Get<Plink::FullscreenAdsShownEvent>().Dispatch(); }

void AAdManager::DispatchFullscreenAdsHidden() { Plink::Signals::Get<Plink::FullscreenAdsHiddenEvent>().Dispatch(); }

}  // namespace Halvex::Ads
