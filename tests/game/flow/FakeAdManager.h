/*
 * Gives a test both halves of an ad separately. The flags decide whether a show request is
 * accepted, and accepted requests are recorded; the outcome goes out through the base class's
 * handlers only when the test calls for it. An accepted show raises nothing by itself, so the
 * game's request stays open until then.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/ads/AAdManager.h"
#include "game/ads/AdPlacement.h"
#include "game/ads/EventArgs.h"

namespace FlowTest {

// An ad manager whose rewarded ad is ready when told, and whose outcomes
// the test raises by hand, as the SDK's callbacks would.
class FakeAdManager final : public Halvex::Ads::AAdManager {
public:
    bool rewardedReady = false;
    bool interstitialReady = false;
    Engine::Rect bannerLayout;  // where the banner would sit, none by default
    // Lets a test prove that the game decided without asking, as it should when offline.
    int rewardedAvailabilityAsked = 0;
    std::vector<std::string> shownRewarded;
    std::vector<std::string> shownInterstitials;

    // Needs no earlier show and ignores rewardedReady; the placement name alone varies between
    // payments.
    void Pay(std::string_view placement) {
        RaiseEarnedReward(Halvex::Ads::AdPlacement(std::string(placement), "coins", 1));
    }
    void FailToShow() { OnRewardedAdShowFailed(Halvex::Ads::EventArgs::Empty()); }
    void Dismiss() { OnRewardedAdDismissed(Halvex::Ads::EventArgs::Empty()); }
    void Load() { OnRewardedAdReady(Halvex::Ads::EventArgs::Empty()); }

    void Init(bool) override {}
    bool IsInterstitialAdAvailable() override { return interstitialReady; }
    bool IsRewardedVideoAvailable() override {
        ++rewardedAvailabilityAsked;
        return rewardedReady;
    }
    bool IsBannerAvailable() override { return false; }
    void PreloadAds() override {}
    void LoadInterstitialAd() override {}
    void LoadRewardedVideoAd() override {}
    void LoadBannerAd() override {}
    void DisplayBannerAd() override {}
    void HideBannerAd() override {}
    void RecreateBannerAd() override {}
    Engine::Rect GetBannerLayout() override { return bannerLayout; }
    bool ShowInterstitialAd(std::string_view navigationStr) override {
        if (!interstitialReady) return false;
        shownInterstitials.emplace_back(navigationStr);
        return true;
    }
    bool ShowRewardedVideoAd(std::string_view rewardItem) override {
        // Reads the flag directly, so showing does not add to rewardedAvailabilityAsked. The flag
        // stays set, and a second show is accepted too.
        if (!rewardedReady) return false;
        shownRewarded.emplace_back(rewardItem);
        return true;
    }
    bool HasUserConsent() override { return true; }
    bool IsInitialized() override { return true; }
};

}  // namespace FlowTest
