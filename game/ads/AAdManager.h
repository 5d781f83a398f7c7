#pragma once

#include <string_view>

#include "engine/render/Rect.h"
#include "game/ads/AdNotification.h"

namespace Halvex::Ads {

class AdPlacement;
class EventArgs;

// The one contract for interstitial, rewarded and banner ads, so game code
// never talks to an ad SDK. Outcomes arrive as notifications, raised on the
// main thread with this manager as sender. RewardedManager turns the paid
// rewards into bus events.
//
// Full-screen bookkeeping: an implementation dispatches FullscreenAdsShownEvent
// right after a show request that found an ad ready, and exactly one
// FullscreenAdsHiddenEvent when that ad closes or fails to display.
class AAdManager {
public:
    AAdManager() = default;
    AAdManager(const AAdManager&) = delete;
    AAdManager& operator=(const AAdManager&) = delete;
    virtual ~AAdManager() = default;

    // Interstitials; no game code listens to these.
    AdNotification InterstitialAdReady;
    AdNotification InterstitialAdNotAvailable;
    AdNotification InterstitialAdOpening;
    AdNotification InterstitialAdShowFailed;
    AdNotification InterstitialAdShowSucceeded;
    AdNotification InterstitialAdClosed;
    // Rewarded ads.
    AdNotification RewardedAdReady;
    AdNotification RewardedAdShowFailed;  // a rewarded ad failed to display; empty argument
    AdNotification RewardedAdOpened;
    AdNotification RewardedAdDismissed;   // a rewarded ad was closed; empty argument
    AdNotification RewardedForCount;      // every paid reward, last, with its AdPlacement
    AdNotification RewardedAdsSkip;       // a paid reward per placement, with its AdPlacement
    AdNotification RewardedAdsHint;
    AdNotification RewardedAdsUnlockLevel;
    AdNotification RewardedAdsClaimCatSkin;
    AdNotification RewardedAdsClaimHouseSkin;
    AdNotification RewardedAdsEarnCoin;
    AdNotification RewardedAdsWinMultiplyCoin;

    // Starts the SDK, registers its callbacks and creates the banner.
    virtual void Init(bool isProductionMode) = 0;
    virtual bool IsInterstitialAdAvailable() = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual bool IsBannerAvailable() = 0;
    // Requests one interstitial and one rewarded ad.
    virtual void PreloadAds() = 0;
    virtual void LoadInterstitialAd() = 0;
    virtual void LoadRewardedVideoAd() = 0;
    virtual void LoadBannerAd() = 0;
    virtual void DisplayBannerAd() = 0;
    virtual void HideBannerAd() = 0;
    virtual void RecreateBannerAd() = 0;
    // The banner's area on screen, pixels.
    virtual Engine::Rect GetBannerLayout() = 0;
    // True: an interstitial was ready and has been asked to show. False:
    // nothing happens. `navigationStr` names the navigation that caused it.
    virtual bool ShowInterstitialAd(std::string_view navigationStr) = 0;
    // True: a rewarded ad was ready and has been asked to show; its outcome
    // follows as notifications. False: nothing happens and nothing follows.
    virtual bool ShowRewardedVideoAd(std::string_view rewardItem) = 0;
    virtual bool HasUserConsent() = 0;
    virtual bool IsInitialized() = 0;

protected:
    // One raiser per notification, in the order above: each calls that
    // notification's listeners with (this manager, e).
    virtual void OnInterstitialAdReady(const EventArgs& e);
    virtual void OnInterstitialAdNotAvailable(const EventArgs& e);
    virtual void OnInterstitialAdOpening(const EventArgs& e);
    virtual void OnInterstitialAdShowFailed(const EventArgs& e);
    virtual void OnInterstitialAdShowSucceeded(const EventArgs& e);
    virtual void OnInterstitialAdClosed(const EventArgs& e);
    virtual void OnRewardedAdReady(const EventArgs& e);
    virtual void OnRewardedAdShowFailed(const EventArgs& e);
    virtual void OnRewardedAdOpened(const EventArgs& e);
    virtual void OnRewardedAdDismissed(const EventArgs& e);
    virtual void OnRewardedForCount(const EventArgs& e);
    virtual void OnRewardedAdsSkip(const EventArgs& e);
    virtual void OnRewardedAdsHint(const EventArgs& e);
    virtual void OnRewardedAdsUnlockLevel(const EventArgs& e);
    virtual void OnRewardedAdsClaimCatSkin(const EventArgs& e);
    virtual void OnRewardedAdsClaimHouseSkin(const EventArgs& e);
    virtual void OnRewardedAdsEarnCoin(const EventArgs& e);
    virtual void OnRewardedAdsWinMultiplyCoin(const EventArgs& e);

    // The SDK reported a reward as earned for `placement`: raises the
    // placement's own notification (none for an unknown placement), then
    // RewardedForCount, both with `placement`.
    void RaiseEarnedReward(const AdPlacement& placement);
    // The full-screen bus events of the bookkeeping above.
    static void DispatchFullscreenAdsShown();
    static void DispatchFullscreenAdsHidden();
};

}  // namespace Halvex::Ads
