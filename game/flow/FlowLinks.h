#pragma once

#include <functional>

namespace Halvex::Plink {

// What the gameplay flow controller asks of the screens and controllers
// around it: the lobby (Menu) with its popups, the skin controller and the
// music. Whoever builds the game scene binds them; an unbound link does
// nothing (or answers false), so level play also runs with none bound.
struct FlowLinks {
    // The lobby and in-game interface.
    std::function<void(float alpha)> fadeInPanel;       // cover the screen for a level change
    std::function<void(float seconds)> fadeOutPanelWait;
    std::function<void()> hideAllUI;
    std::function<void()> onShowGame;                   // every level start
    std::function<void()> onShowPopupWinLose;           // through the interstitial gate to the results popup
    std::function<void()> setForceInitLevelPopup;       // a new furthest level was reached
    std::function<void()> showSkinUnlockPopupWhenSkip;  // the skin suggestion opened by a skip
    std::function<void()> enableButtonClickOnShopPopup;
    // Popups.
    std::function<void()> openComingSoonPopup;  // past the last level
    std::function<void()> openNoConnectionPopup;
    std::function<void()> onShowPopupNoAds;     // a rewarded request that could not be served
    // The skin controller.
    std::function<void()> onStartLevelSkins;
    // A skip reaches a skin unlock: a next skin to unlock whose progress is at 100.
    std::function<bool()> skinUnlockDueOnSkip;
    // The sound controller: the game music.
    std::function<void()> playBgCustomEpisode;

    void FadeInPanel(float alpha) const { Call(fadeInPanel, alpha); }
    void FadeOutPanelWait(float seconds) const { Call(fadeOutPanelWait, seconds); }
    void HideAllUI() const { Call(hideAllUI); }
    void OnShowGame() const { Call(onShowGame); }
    void OnShowPopupWinLose() const { Call(onShowPopupWinLose); }
    void SetForceInitLevelPopup() const { Call(setForceInitLevelPopup); }
    void ShowSkinUnlockPopupWhenSkip() const { Call(showSkinUnlockPopupWhenSkip); }
    void EnableButtonClickOnShopPopup() const { Call(enableButtonClickOnShopPopup); }
    void OpenComingSoonPopup() const { Call(openComingSoonPopup); }
    void OpenNoConnectionPopup() const { Call(openNoConnectionPopup); }
    void OnShowPopupNoAds() const { Call(onShowPopupNoAds); }
    void OnStartLevelSkins() const { Call(onStartLevelSkins); }
    bool SkinUnlockDueOnSkip() const { return skinUnlockDueOnSkip && skinUnlockDueOnSkip(); }
    void PlayBgCustomEpisode() const { Call(playBgCustomEpisode); }

private:
    template <class F, class... Args>
    static void Call(const F& link, Args... args) {
        if (link) link(args...);
    }
};

}  // namespace Halvex::Plink
