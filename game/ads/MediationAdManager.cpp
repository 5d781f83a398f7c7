/*
 * Drives interstitial, rewarded and banner ads through one mediation network, and turns its
 * callbacks into notifications, bus events, analytics and trace records. Init registers the
 * callbacks per unit; from then on each full-screen ad reloads itself after it closes or fails.
 * `showing` holds the unit on screen: ShowUnit sets it, EndShow clears it, and CanShow refuses a
 * second show in between. The placement names are remembered at the show request, because later
 * callbacks report under them. Without a network the calls do nothing or answer false.
 */
#include "game/ads/MediationAdManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/platform/Trace.h"
#include "game/ads/AdPlacement.h"
#include "game/ads/AdTimers.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/services/GameAnalytics.h"
#include "sdk/MediationSdk.h"

namespace Halvex::Ads {

namespace {

using Analytics::GameAnalytics;

// Limits the retry wait to 2^6 = 64 seconds.
constexpr int kMaxRetryExponent = 6;
constexpr double kRecreateBannerSeconds = 0.3;
constexpr Engine::Color kBannerBackground{0.5f, 0.5f, 0.5f, 1.0f};
constexpr std::string_view kInterstitial = "interstitial";
constexpr std::string_view kRewarded = "rewarded";
constexpr std::string_view kBanner = "banner";

// Unit kinds, never unit ids: the account's ids stay out of the trace.
void Note(std::string_view what, std::string_view unit, nlohmann::ordered_json extra = nlohmann::ordered_json::object()) {
    if (!Engine::Trace::IsOn()) return;
    nlohmann::ordered_json fields{{"ad", std::string(what)}, {"unit", std::string(unit)}};
    fields.update(extra);
    Engine::Trace::Record(Engine::Trace::kAd, fields);
}

// Refused requests are recorded too, with `shown` false, and the record is written before the ad
// is asked to show.
void NoteShow(std::string_view request, std::string_view unit, std::string_view placement, bool shown) {
    Engine::Trace::Record(Engine::Trace::kAd, {{"ad", std::string(request)},
                                               {"unit", std::string(unit)},
                                               {"placement", std::string(placement)},
                                               {"shown", shown}});
}

}  // namespace

double MediationAdManager::RetryDelaySeconds(int attempt) {
    // Attempt 1 waits 2 s, attempt 3 waits 8 s, and attempt 6 and later wait 64 s. A negative
    // attempt counts as 0 and gives 1 s.
    return std::pow(2.0, std::clamp(attempt, 0, kMaxRetryExponent));
}

void MediationAdManager::Init(bool isProductionMode) {
    Engine::Trace::Record(Engine::Trace::kAd, {{"ad", "Init"}, {"production", isProductionMode}});
    hasLoadedBanner = false;
    // Without a network AdManagerInitializedEvent is never dispatched from here, so nothing may
    // wait for it without another way on.
    if (!sdk) return;
    sdk->SetSdkKey(sdk->Account().sdkKey);
    sdk->InitializeSdk(Guarded([] {
        Engine::Trace::Record(Engine::Trace::kAd, {{"ad", "Initialized"}});
        Plink::Signals::Get<Plink::AdManagerInitializedEvent>().Dispatch();
    }));
    SetUpInterstitial();
    SetUpRewarded();
    SetUpBanner();
}

void MediationAdManager::SetUpInterstitial() {
    intersRetryAttempt = 0;
    Sdk::MediationCallbacks callbacks;
    callbacks.loaded = Guarded([this](const std::string&, const Sdk::AdInfo&) {
        Note("Loaded", kInterstitial);
        GameAnalytics::SendIntersLoadedToAttribution();
        // A success ends the run of failures, so the next failure waits 2 s again.
        intersRetryAttempt = 0;
    });
    callbacks.loadFailed = Guarded(
        [this](const std::string&, int) { OnFullscreenLoadFailed(Unit::Interstitial); });
    callbacks.displayFailed = Guarded(
        [this](const std::string&, int, const Sdk::AdInfo&) {
            Note("ShowFailed", kInterstitial, {{"placement", currentPlacement}});
            // The reload comes before the EndShow check, so it is requested even when the callback
            // does not belong to the ad on screen.
            LoadInterstitialAd();
            if (EndShow(Unit::Interstitial)) DispatchFullscreenAdsHidden();
        });
    callbacks.hidden = Guarded([this](const std::string&, const Sdk::AdInfo&) {
        Note("Hidden", kInterstitial, {{"placement", currentPlacement}});
        LoadInterstitialAd();
        if (!EndShow(Unit::Interstitial)) return;
        DispatchFullscreenAdsHidden();
        // Only a closed interstitial counts as completed; a failed display ends the full-screen
        // state without this event.
        Plink::Signals::Get<Plink::IntersShowCompletedEvent>().Dispatch();
    });
    callbacks.revenuePaid = Guarded(
        [this](const std::string&, const Sdk::AdInfo& info) {
            // `info` is const, so a copy carries the placement the game named in its show request
            // in place of the one the network sent.
            Sdk::AdInfo placed = info;
            placed.placement = currentPlacement;
            ReportImpression(kInterstitial, placed);
            GameAnalytics::SendIntersAdDisplayedToAttribution();
        });
    sdk->SetCallbacks(sdk->Account().interstitialUnitId, std::move(callbacks));
}

void MediationAdManager::SetUpRewarded() {
    rewardedRetryAttempt = 0;
    Sdk::MediationCallbacks callbacks;
    callbacks.loaded = Guarded([this](const std::string&, const Sdk::AdInfo&) {
        Note("Loaded", kRewarded);
        GameAnalytics::SendRewardedLoadedToAttribution();
        rewardedRetryAttempt = 0;
    });
    callbacks.loadFailed =
        Guarded([this](const std::string&, int) { OnFullscreenLoadFailed(Unit::Rewarded); });
    callbacks.displayFailed = Guarded(
        [this](const std::string&, int, const Sdk::AdInfo&) {
            Note("ShowFailed", kRewarded, {{"placement", rewardedPlacement}});
            LoadRewardedVideoAd();
            if (!EndShow(Unit::Rewarded)) return;
            // EndShow has cleared `showing` and the hidden event goes out first, so listeners of
            // the outcome run with the full-screen state already over.
            DispatchFullscreenAdsHidden();
            OnRewardedAdShowFailed(EventArgs::Empty());
        });
    callbacks.hidden = Guarded([this](const std::string&, const Sdk::AdInfo&) {
        Note("Hidden", kRewarded, {{"placement", rewardedPlacement}});
        LoadRewardedVideoAd();
        if (!EndShow(Unit::Rewarded)) return;
        DispatchFullscreenAdsHidden();
        OnRewardedAdDismissed(EventArgs::Empty());
    });
    callbacks.rewardReceived = Guarded(
        [this](const std::string&, const std::string& label, int amount, const Sdk::AdInfo&) {
            // The reward does not touch `showing`: being paid and being closed are separate
            // callbacks, and this one works in either order because rewardedPlacement outlasts the
            // close.
            OnRewardReceived(label, amount);
        });
    callbacks.revenuePaid = Guarded(
        [this](const std::string&, const Sdk::AdInfo& info) {
            Sdk::AdInfo placed = info;
            placed.placement = rewardedPlacement;
            ReportImpression(kRewarded, placed);
            GameAnalytics::SendRewardedAdDisplayedToAttribution();
        });
    sdk->SetCallbacks(sdk->Account().rewardedUnitId, std::move(callbacks));
}

// Also runs for a recreated banner, so both the creation and the callbacks belong here.
void MediationAdManager::SetUpBanner() {
    const std::string& unitId = sdk->Account().bannerUnitId;
    sdk->CreateBanner(unitId, kBannerBackground);
    Sdk::MediationCallbacks callbacks;
    callbacks.loaded = Guarded([this](const std::string&, const Sdk::AdInfo&) {
        Note("Loaded", kBanner);
        hasLoadedBanner = true;
        Plink::Signals::Get<Plink::BannerLoadedEvent>().Dispatch();
    });
    callbacks.loadFailed = Guarded([this](const std::string&, int) {
        Note("LoadFailed", kBanner);
        hasLoadedBanner = false;  // the network refreshes the banner by itself
    });
    callbacks.revenuePaid = Guarded(
        [](const std::string&, const Sdk::AdInfo& info) {
            // Banners have no show request that names a placement, so the network's own info is
            // reported unchanged.
            ReportImpression(kBanner, info);
            GameAnalytics::SendBannerDisplayedToAttribution();
        });
    sdk->SetCallbacks(unitId, std::move(callbacks));
}

void MediationAdManager::OnFullscreenLoadFailed(Unit unit) {
    const bool inters = unit == Unit::Interstitial;
    // A reference, so that the increment reaches the counter of the unit that failed.
    int& attempt = inters ? intersRetryAttempt : rewardedRetryAttempt;
    // Stops at the largest int, since signed overflow is undefined; the delay has long been
    // constant by then.
    if (attempt < std::numeric_limits<int>::max()) ++attempt;
    const double delay = RetryDelaySeconds(attempt);
    Note("LoadFailed", inters ? kInterstitial : kRewarded, {{"attempt", attempt}, {"retryIn", delay}});
    // The retry goes through the checked loaders, so it does nothing if an ad has become ready in
    // the meantime.
    AdTimers::After(delay, Guarded([this, inters] { inters ? LoadInterstitialAd() : LoadRewardedVideoAd(); }));
}

bool MediationAdManager::EndShow(Unit unit) {
    // A hidden or failed callback for an ad that is not the one on screen
    // would release music and app-open ads twice.
    if (showing != unit) return false;
    // A second callback for the same show finds None here and gets false, so the full-screen state
    // ends once per show.
    showing = Unit::None;
    return true;
}

void MediationAdManager::OnRewardReceived(const std::string& label, int amount) {
    // The placement is the name the game asked for, and it decides which notification is raised;
    // label and amount come from the network.
    const AdPlacement placement(rewardedPlacement, label, amount);
    Note("Reward", kRewarded, {{"placement", rewardedPlacement}, {"reward", label}, {"amount", amount}});
    RaiseEarnedReward(placement);
}

void MediationAdManager::ReportImpression(std::string_view unit, const Sdk::AdInfo& info) {
    Note("Impression", unit, {{"placement", info.placement}, {"revenue", info.revenue}});
    GameAnalytics::LogAdImpressionEvent(info);
}

bool MediationAdManager::IsInterstitialAdAvailable() {
    // Asks only whether an ad is loaded. It can be true while a show would be refused because
    // another ad is on screen.
    return sdk && sdk->IsAdReady(sdk->Account().interstitialUnitId);
}

bool MediationAdManager::IsRewardedVideoAvailable() { return sdk && sdk->IsAdReady(sdk->Account().rewardedUnitId); }

void MediationAdManager::PreloadAds() {
    Engine::Trace::Record(Engine::Trace::kAd, {{"ad", "PreloadAds"}});
    if (!sdk) return;
    // Unlike the single loaders, this requests both units without first checking whether an ad is
    // ready.
    Note("Load", kInterstitial);
    sdk->LoadAd(sdk->Account().interstitialUnitId);
    Note("Load", kRewarded);
    sdk->LoadAd(sdk->Account().rewardedUnitId);
}

void MediationAdManager::LoadInterstitialAd() {
    if (!sdk || IsInterstitialAdAvailable()) return;
    Note("Load", kInterstitial);
    sdk->LoadAd(sdk->Account().interstitialUnitId);
}

void MediationAdManager::LoadRewardedVideoAd() {
    if (!sdk || IsRewardedVideoAvailable()) return;
    Note("Load", kRewarded);
    sdk->LoadAd(sdk->Account().rewardedUnitId);
}

void MediationAdManager::DisplayBannerAd() {
    Engine::Trace::Record(Engine::Trace::kAd, {{"ad", "DisplayBannerAd"}});
    if (sdk) sdk->ShowBanner(sdk->Account().bannerUnitId);
}

void MediationAdManager::HideBannerAd() {
    Engine::Trace::Record(Engine::Trace::kAd, {{"ad", "HideBannerAd"}});
    if (sdk) sdk->HideBanner(sdk->Account().bannerUnitId);
}

void MediationAdManager::RecreateBannerAd() {
    if (!sdk) return;
    sdk->DestroyBanner(sdk->Account().bannerUnitId);
    // Cleared at once because the old banner is gone; the loaded callback of the new one sets it
    // again.
    hasLoadedBanner = false;
    AdTimers::After(kRecreateBannerSeconds, Guarded([this] { SetUpBanner(); }));
}

Engine::Rect MediationAdManager::GetBannerLayout() {
    return sdk ? sdk->GetBannerLayout(sdk->Account().bannerUnitId) : Engine::Rect{};
}

bool MediationAdManager::CanShow(const std::string& unitId) const {
    // An app-open ad comes from another manager and is not covered by `showing`, so it is checked
    // separately.
    return sdk && showing == Unit::None && !AppOpenAdManager::IsShowingNow() && sdk->IsAdReady(unitId);
}

void MediationAdManager::ShowUnit(Unit unit, const std::string& unitId) {
    // Set before ShowAd, so that a callback for this ad finds its unit in EndShow. Callers must
    // have passed CanShow, as `sdk` is not checked here.
    showing = unit;
    sdk->ShowAd(unitId);
    DispatchFullscreenAdsShown();
}

bool MediationAdManager::ShowInterstitialAd(std::string_view navigationStr) {
    // `sdk` is tested here as well because the argument reads its account before CanShow can make
    // its own test.
    const bool ready = sdk && CanShow(sdk->Account().interstitialUnitId);
    NoteShow("ShowInterstitialAd", kInterstitial, navigationStr, ready);
    if (!ready) return false;
    // Stored only once the show is certain, so a refused request leaves the name that the ad on
    // screen still reports under.
    currentPlacement = std::string(navigationStr);
    ShowUnit(Unit::Interstitial, sdk->Account().interstitialUnitId);
    return true;
}

bool MediationAdManager::ShowRewardedVideoAd(std::string_view rewardItem) {
    const bool ready = sdk && CanShow(sdk->Account().rewardedUnitId);
    NoteShow("ShowRewardedVideoAd", kRewarded, rewardItem, ready);
    if (!ready) return false;
    // Both names are set, but a later interstitial overwrites only currentPlacement, so a late
    // rewarded callback keeps its own placement.
    currentPlacement = rewardedPlacement = std::string(rewardItem);
    ShowUnit(Unit::Rewarded, sdk->Account().rewardedUnitId);
    return true;
}

// Having no network counts as having no consent.
bool MediationAdManager::HasUserConsent() { return sdk && sdk->HasUserConsent(); }

bool MediationAdManager::IsInitialized() { return sdk && sdk->IsInitialized(); }

}  // namespace Halvex::Ads
