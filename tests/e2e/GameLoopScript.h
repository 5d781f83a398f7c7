#pragma once

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace E2e {

// The script of a whole-game run, written as the steps a player takes. Each
// step waits on the trace rather than on the clock wherever the game says
// when it is ready, so the scripts hold when timings move.
class GameLoopScript final {
public:
    // The loading screen has handed over to the game scene.
    GameLoopScript& Loaded() { return Until("StartGamePlayEvent", 10); }

    // The next level start (the game's own or one a tap asked for).
    GameLoopScript& LevelStarted() { return Until("af_level_played", 15); }

    // On a fresh install that claims no skin: the first wins of these levels
    // fill the skin bar (the skin catalogue's level track), and these levels'
    // first starts (every fifth from 3, once a skin has been passed) suggest
    // one of the skins passed.
    static constexpr std::array<int, 9> kSkinUnlockWins{4, 7, 10, 14, 18, 23, 28, 33, 38};
    static constexpr std::array<int, 7> kSkinSuggestStarts{8, 13, 18, 23, 28, 33, 38};

    // Wins the level on screen by its hint and takes the coins without the
    // multiplier: the next level starts by itself 2 s later. The results of
    // level 6 are where the rating prompt is offered once; `rating` closes it.
    // `skinUnlock`: the skin bar reaches its skin first, and the skin is declined.
    GameLoopScript& WinAndCollect(bool rating = false, bool skinUnlock = false) {
        Add({{"wait", 1.5}, {"solve", true}});
        Until("BeforeWinEvent", 30);
        Until("WinFailPopup", 12);  // an interstitial of the shipped ad settings (5 s) may come first
        if (skinUnlock) DeclineSkin();
        if (rating) {
            Until("ratingPopup", 3);
            Tap("ButtonCloseRating");
        }
        // The coin button grows in after the skin bar, when there is one.
        return Tap("transGetNormalCoinButton", 2.5);
    }

    // The skin suggestion opens; its decline button is tappable once grown (2 s).
    GameLoopScript& DeclineSkin() { return Until("UISkinSuggestPopup", 6).Tap("ButtonLoseIt", 2.1); }

    // Plays the next `count` levels, the first being level `first` reached
    // for the first time or replayed, from their start to the coins.
    GameLoopScript& WinLevels(int count, int ratingAt = -1, int first = 1) {
        for (int i = 0; i < count; ++i) {
            const int level = first + i;
            const bool newest = level > furthest_;
            furthest_ = std::max(furthest_, level);
            if (newest && std::find(kSkinSuggestStarts.begin(), kSkinSuggestStarts.end(), level) !=
                              kSkinSuggestStarts.end()) {
                // The suggestion opens just before the start is reported.
                Until("UISkinSuggestPopup", 15).LevelStarted().Tap("ButtonLoseIt", 2.1);
            } else {
                LevelStarted();
            }
            const bool unlock = newest && std::find(kSkinUnlockWins.begin(), kSkinUnlockWins.end(), level) !=
                                              kSkinUnlockWins.end();
            WinAndCollect(i == ratingAt, unlock);
        }
        return *this;
    }

    GameLoopScript& Tap(std::string_view name, double wait = 1.0) {
        return Add({{"wait", wait}, {"tap", name}});
    }
    GameLoopScript& Until(std::string_view name, double timeout) {
        return Add({{"until", name}, {"timeout", timeout}});
    }
    GameLoopScript& Screenshot(const std::string& path, double wait = 1.0) {
        return Add({{"wait", wait}, {"screenshot", path}});
    }
    // Idles with the game running; the run can be killed meanwhile.
    GameLoopScript& Idle(double seconds) { return Add({{"wait", seconds}, {"quit", true}}); }
    GameLoopScript& Quit(double wait = 0.5) { return Add({{"wait", wait}, {"quit", true}}); }

    GameLoopScript& Add(nlohmann::json action) {
        actions_.push_back(std::move(action));
        return *this;
    }

    std::string Text() const { return nlohmann::json{{"actions", actions_}}.dump(); }

private:
    nlohmann::json actions_ = nlohmann::json::array();
    int furthest_ = 0;  // the furthest level WinLevels has started
};

}  // namespace E2e
