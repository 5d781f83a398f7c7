/*
 * Answers the ad calls of a build with no network by writing a kAd trace entry for each call
 * defined here. Init also sets the flag that IsInitialized reads, and the two show calls always
 * end in false.
 */
#include "game/ads/NoAdManager.h"

#include <string>


#include "engine/platform/Trace.h"

namespace Halvex::Ads {

namespace {

void NoteRequest(std::string_view request) { Engine::Trace::Record(Engine::Trace::kAd, {{"ad", std::string(request)}}); }

// Both texts are copied into strings for the entry. "shown" is a constant because each caller goes
// on to return false.
void NoteRequestShown(std::string_view request, std::string_view placement) {
    Engine::Trace::Record(Engine::Trace::kAd,
                          {{"ad", std::string(request)}, {"placement", std::string(placement)}, {"shown", false}});
}

}  // namespace

void NoAdManager::Init(bool isProductionMode) {
    initialized = true;
    Engine::Trace::Record(Engine::Trace::kAd, {{"ad", "Init"}, {"production", isProductionMode}});
}

void NoAdManager::PreloadAds() { NoteRequest("PreloadAds"); }
void NoAdManager::DisplayBannerAd() { NoteRequest("DisplayBannerAd"); }
void NoAdManager::HideBannerAd() { NoteRequest("HideBannerAd"); }

bool NoAdManager::ShowInterstitialAd(std::string_view navigationStr) {
    NoteRequestShown("ShowInterstitialAd", navigationStr);
    return false;
}

bool NoAdManager::ShowRewardedVideoAd(std::string_view rewardItem) {
    NoteRequestShown("ShowRewardedVideoAd", rewardItem);
    return false;
}

}  // namespace Halvex::Ads
