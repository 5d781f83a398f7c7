#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/ads/AAdManager.h"

namespace Sdk {
struct AdInfo;
class MediationSdk;
}  // namespace Sdk

namespace Halvex::Ads {

// The ad contract over the mediation network: one interstitial and one
// rewarded ad kept loaded (reloaded after every show, failed loads retried
// after 2^min(6, n) s), the bottom banner, rewards turned into the
// placement notifications, full-screen ads announced on the bus and every
// paid impression reported. Without a network (a build that has none)
// nothing ever loads and every show returns false.
//
// Each full-screen show request that finds an ad raises exactly one
// FullscreenAdsShownEvent and, when that ad closes or fails to display,
// exactly one FullscreenAdsHiddenEvent. A show is refused while any
// full-screen ad, the app-open ad included, is up. Rewards go to the
// placement of the rewarded request they belong to, even when they arrive
// after the ad's hidden callback or after an interstitial has been asked for.
class MediationAdManager final : public AAdManager {
public:
    explicit MediationAdManager(Sdk::MediationSdk* sdk) : sdk(sdk) {}

    // 2, 4, 8, 16, 32, 64, 64, ... seconds for attempt 1, 2, 3, ...
    static double RetryDelaySeconds(int attempt);

    void Init(bool isProductionMode) override;
    bool IsInterstitialAdAvailable() override;
    bool IsRewardedVideoAvailable() override;
    bool IsBannerAvailable() override { return hasLoadedBanner; }
    void PreloadAds() override;
    void LoadInterstitialAd() override;
    void LoadRewardedVideoAd() override;
    void LoadBannerAd() override {}
    void DisplayBannerAd() override;
    void HideBannerAd() override;
    void RecreateBannerAd() override;
    Engine::Rect GetBannerLayout() override;
    bool ShowInterstitialAd(std::string_view navigationStr) override;
    bool ShowRewardedVideoAd(std::string_view rewardItem) override;
    bool HasUserConsent() override;
    bool IsInitialized() override;

    int intersRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    std::string currentPlacement;  // of the last full-screen show request
    bool hasLoadedBanner = false;

    bool FullscreenAdShowing() const { return showing != Unit::None; }

private:
    enum class Unit { None, Interstitial, Rewarded };

    bool CanShow(const std::string& unitId) const;
    void ShowUnit(Unit unit, const std::string& unitId);
    void SetUpInterstitial();
    void SetUpRewarded();
    void SetUpBanner();
    void OnFullscreenLoadFailed(Unit unit);
    // The ad of `unit` has gone: true when it was the one on screen.
    bool EndShow(Unit unit);
    void OnRewardReceived(const std::string& label, int amount);
    static void ReportImpression(std::string_view unit, const Sdk::AdInfo& info);
    // `call` as a network callback: it does nothing once this manager has gone.
    template <class Call>
    auto Guarded(Call call) const {
        return [alive = std::weak_ptr<int>(life), call = std::move(call)](const auto&... args) {
            if (!alive.expired()) call(args...);
        };
    }

    Sdk::MediationSdk* sdk = nullptr;
    Unit showing = Unit::None;
    std::string rewardedPlacement;  // of the last rewarded show request
    std::shared_ptr<int> life = std::make_shared<int>();
};

}  // namespace Halvex::Ads
