#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "sdk/MediationSdk.h"

namespace Engine {
class GameObject;
}

namespace Sdk {

class AdOverlay;
class AdSimulation;

// The mediation network stand-in. A load answers after the settings' load
// time, filled or failed by the fill rate and "failNextLoads"; a show opens
// an AdOverlay, reports the impression and its revenue, pays a rewarded
// ad's reward when its countdown ends (after the hidden callback with
// "lateReward") and reports hidden when the overlay closes. A show that
// fails to display ("displayFails") answers displayFailed instead. Every
// callback reaches the game through AdSimulation (worker thread, then the
// main-thread queue).
class SimulatedMediationNetwork final : public MediationSdk {
public:
    static constexpr const char* kNetworkName = "SimulatedNetwork";
    static constexpr int kNoFillError = 204;
    static constexpr int kDisplayError = -23;
    static constexpr const char* kRewardLabel = "coins";
    static constexpr int kRewardAmount = 1;

    explicit SimulatedMediationNetwork(AdSimulation& simulation) : simulation_(simulation) {}

    const AdAccount& Account() const override;
    void SetSdkKey(const std::string& sdkKey) override { keySet_ = !sdkKey.empty(); }
    void InitializeSdk(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return initialized_; }
    bool HasUserConsent() const override { return initialized_; }

    void SetCallbacks(const std::string& unitId, MediationCallbacks callbacks) override;
    void LoadAd(const std::string& unitId) override;
    bool IsAdReady(const std::string& unitId) const override;
    void ShowAd(const std::string& unitId) override;

    void CreateBanner(const std::string& unitId, Engine::Color background) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;
    void DestroyBanner(const std::string& unitId) override;
    Engine::Rect GetBannerLayout(const std::string& unitId) const override;

    // The overlay on screen, if any (tests close it early with it).
    AdOverlay* ShownOverlay() const;
    // Forgets every unit and ad (tests).
    void Reset();

private:
    enum class State { Idle, Loading, Ready, Showing };
    struct Unit {
        State state = State::Idle;
        MediationCallbacks callbacks;
        std::uint64_t serial = 0;  // of the load or show in progress
        bool earned = false;
        Engine::Weak<AdOverlay> overlay;
        Engine::Weak<Engine::GameObject> banner;
        bool bannerLoaded = false;
    };

    AdInfo InfoOf(const std::string& unitId) const;
    std::string Format(const std::string& unitId) const;
    void AnswerLoad(const std::string& unitId, std::uint64_t serial, bool banner);
    void OpenOverlay(const std::string& unitId, Unit& unit);
    void OnCountdownEnded(const std::string& unitId, std::uint64_t serial);
    void OnClosed(const std::string& unitId, std::uint64_t serial);
    void RewardLater(const std::string& unitId);
    void ShowBannerStrip(const std::string& unitId, Unit& unit);

    AdSimulation& simulation_;
    std::map<std::string, Unit> units_;
    bool keySet_ = false;
    bool initialized_ = false;
    std::uint64_t nextSerial_ = 0;
};

}  // namespace Sdk
