#pragma once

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

    // Wins the level on screen by its hint and takes the coins without the
    // multiplier: the next level starts by itself 2 s later. The results of
    // level 6 are where the rating prompt is offered once; `rating` closes it.
    GameLoopScript& WinAndCollect(bool rating = false) {
        Add({{"wait", 1.5}, {"solve", true}});
        Until("BeforeWinEvent", 30);
        Until("WinFailPopup", 12);  // an interstitial of the shipped ad settings (5 s) may come first
        if (rating) {
            Until("ratingPopup", 3);
            Tap("ButtonCloseRating");
        }
        return Tap("transGetNormalCoinButton");
    }

    // Plays the next `count` levels from their start to the coins.
    GameLoopScript& WinLevels(int count, int ratingAt = -1) {
        for (int i = 0; i < count; ++i) LevelStarted().WinAndCollect(i == ratingAt);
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
};

}  // namespace E2e
