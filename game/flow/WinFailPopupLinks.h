#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace Halvex::Plink {

// What the results popup asks of the lobby (Menu), the skin catalogue and
// the rating popup. Whoever builds the game scene binds them; an unbound
// link does nothing, answers false or gives the default, so the popup also
// works on its own.
struct WinFailPopupLinks {
    // The lobby.
    std::function<void()> hideAllUI;
    std::function<void(bool onWinFailPopup)> onEndLevelRestartButtonClicked;
    std::function<void()> onEndLevelNextButtonClicked;
    std::function<void(bool closeWinFailPopup)> checkToShowIntersBeforeLevelListPopup;
    // The skin catalogue: the next skin's unlock percent before and after
    // this level, when there is a next skin; previews are its to set up.
    std::function<std::optional<std::pair<int, int>>()> nextUnlockPercent;
    // The active cat skin of a colour (0 orange, 1 green, 2 purple).
    std::function<std::string(int catType)> activeCatSkinName;
    // The skin suggestion for an unlock by a win; false when it did not open.
    std::function<bool()> openSkinSuggestWhenUnlock;
    std::function<void()> openRatingPopup;
    // The remote rating threshold ("android_rate_lv").
    std::function<int()> rateLevel;

    void HideAllUI() const { Call(hideAllUI); }
    void OnEndLevelRestartButtonClicked(bool onWinFailPopup) const { Call(onEndLevelRestartButtonClicked, onWinFailPopup); }
    void OnEndLevelNextButtonClicked() const { Call(onEndLevelNextButtonClicked); }
    void CheckToShowIntersBeforeLevelListPopup(bool close) const { Call(checkToShowIntersBeforeLevelListPopup, close); }
    std::optional<std::pair<int, int>> NextUnlockPercent() const {
        return nextUnlockPercent ? nextUnlockPercent() : std::nullopt;
    }
    bool OpenSkinSuggestWhenUnlock() const { return openSkinSuggestWhenUnlock && openSkinSuggestWhenUnlock(); }
    void OpenRatingPopup() const { Call(openRatingPopup); }

private:
    template <class F, class... Args>
    static void Call(const F& link, Args... args) {
        if (link) link(args...);
    }
};

}  // namespace Halvex::Plink
