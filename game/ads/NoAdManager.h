#pragma once

#include <string_view>

#include "game/ads/AAdManager.h"

namespace Halvex::Ads {

// The ad manager of a build without an ad network: it never has an ad
// ready, so every show request returns false and no notification or
// full-screen event ever follows. Each request is written to the trace as
// an "ad" entry ({"ad": "ShowRewardedVideoAd", "placement": "SkipLevel",
// "shown": false}), so tests and scripts can see what was asked.
class NoAdManager final : public AAdManager {
public:
    void Init(bool isProductionMode) override;
    bool IsInterstitialAdAvailable() override { return false; }
    bool IsRewardedVideoAvailable() override { return false; }
    bool IsBannerAvailable() override { return false; }
    void PreloadAds() override;
    void LoadInterstitialAd() override {}
    void LoadRewardedVideoAd() override {}
    void LoadBannerAd() override {}
    void DisplayBannerAd() override;
    void HideBannerAd() override;
    void RecreateBannerAd() override {}
    Engine::Rect GetBannerLayout() override { return {}; }
    bool ShowInterstitialAd(std::string_view navigationStr) override;
    bool ShowRewardedVideoAd(std::string_view rewardItem) override;
    bool HasUserConsent() override { return false; }
    bool IsInitialized() override { return initialized; }

private:
    bool initialized = false;
};

}  // namespace Halvex::Ads
