#pragma once

#include <array>
#include <string_view>

#include "engine/core/Vec2.h"

namespace Halvex::Plink {

// Named constants of the game. Times are seconds of game time.
class Const final {
public:
    Const() = delete;

    // Scenes and tags.
    static constexpr std::string_view SceneLoading = "Loading";
    static constexpr std::string_view SceneGame = "GamePlay";
    static constexpr std::string_view TagCat = "ItemCat";
    static constexpr std::string_view TagKitten = "ItemKitten";
    static constexpr std::string_view TagWall = "Wall";
    static constexpr std::string_view TagFail = "Fail";
    static constexpr std::string_view TagChase = "ChaseItem";
    static constexpr std::string_view TagBarrierUnlock = "BarrierUnlockedItem";
    static constexpr std::string_view TagCoin = "Coin";

    // Skeletal animation names; "Mom" is the cat. Users pick one entry at random
    // unless they say otherwise.
    static constexpr std::array<std::string_view, 3> StringMomIdles{"idle", "idle2", "idle3"};
    static constexpr std::array<std::string_view, 4> StringKittenIdles{"idle", "idle2", "idle3", "idle4"};
    static constexpr std::array<std::string_view, 1> StringMomRuns{"run"};
    static constexpr std::array<std::string_view, 1> StringMomRunBack{"run.gapmeocon"};
    static constexpr std::array<std::string_view, 1> StringKittenRunBack{"me.gap.len.run"};
    static constexpr std::array<std::string_view, 2> StringWins{"win", "win.chamdau"};
    static constexpr std::array<std::string_view, 2> StringMomFails{"fall", "fall2"};  // on the attack, afterwards
    static constexpr std::array<std::string_view, 1> StringMomLose{"fail"};
    static constexpr std::array<std::string_view, 1> StringKittenLose{"lose"};

    // Cat geometry, world units. The two collider lists share one index (0 to 3).
    static constexpr std::array<Engine::Vec2, 4> StartBoxColliderSize{
        Engine::Vec2{4.8f, 4.8f}, Engine::Vec2{4.8f, 4.8f}, Engine::Vec2{4.8f, 4.8f}, Engine::Vec2{4.8f, 4.8f}};
    static constexpr std::array<Engine::Vec2, 4> StartBoxColliderOffset{
        Engine::Vec2{0.4880085f, 1.81277f}, Engine::Vec2{0.8432295f, 1.158149f},
        Engine::Vec2{0.2423084f, 1.575456f}, Engine::Vec2{0.8500354f, 1.940751f}};
    // From the kitten to where the cat stands to pick it up; x is negated when
    // the cat's horizontal scale is positive.
    static constexpr Engine::Vec2 PickupKittenPosition{0.69f, 0.33f};
    static constexpr float TimeOfAnimPickup = 0.833f;

    // Levels and hints. Level numbers here are zero-based indices.
    static constexpr std::string_view LevelSkipSeperator = ";";
    static constexpr std::array<int, 3> ListAutoHintLevels{0, 1, 2};  // the tutorial levels
    static constexpr int TotalFakeLevelCount = 150;

    // Coins.
    static constexpr int StarterCoinNum = 40;
    static constexpr int PurchaseSkinCoinStarter = 60;
    static constexpr int PurchaseSkinCoinStep = 50;
    static constexpr int EarnByRewardedCoinStarter = 100;
    static constexpr int EarnByRewardedCoinStep = 0;
    static constexpr int EarnCoinByRewardedIntervalInMinutes = 5;
    // Upper bounds of the level bands of the first-win bonus; the last closes
    // the table so that every level falls in a band.
    static constexpr std::array<int, 21> BonusCoinLevelIndex{5,  10, 15, 20, 25, 30, 35, 40, 45, 50,     55,
                                                             60, 65, 70, 75, 80, 85, 90, 95, 100, 1000000};
    // Bonus for the band with the same index.
    static constexpr std::array<int, 21> BonusCoinNum{6,  8,  10, 12, 14, 16, 18, 20, 22, 24, 26,
                                                      28, 30, 32, 34, 36, 38, 40, 42, 44, 46};

    // Formats, named as the game names them: "N0" whole number with group
    // separators, "D2" two-digit zero-padded integer.
    static constexpr std::string_view DefaultNumberFormat = "N0";
    static constexpr std::string_view TwoDigitsFormat = "D2";
    static constexpr std::string_view TimeFormat = "yyyy-MM-dd HH:mm:ss";

    // Effects shown when a level fails.
    static constexpr std::string_view FxFightCloudAnimString = "fightcloud";
    static constexpr float FxFightCloudScale = 3.0f;
    static constexpr float TimeDelayToShowFxFightCloudAnim = 0.25f;
    static constexpr std::string_view FxElectricAnimString = "electric";
    static constexpr float FxElectricScale = 0.7f;
    static constexpr float TimeDelayToShowFxElectricAnim = 0.25f;

    // Delays.
    static constexpr float TimeDelayToShowWinPopup = 1.0f;
    static constexpr float TimeDelayToShowLosePopup = 1.5f;
    static constexpr float TimeLoadInSceneLoading = 4.5f;
    static constexpr float TimeWaitToLoadSceneGame = 1.0f;
    static constexpr float TimeLevelManagerWaitToStart = 0.4f;
    static constexpr float TimeMenuWaitToStart = 0.5f;
    static constexpr float TimeWaitToLoadLevel = 1.0f;
};

}  // namespace Halvex::Plink
