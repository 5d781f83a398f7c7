/*
 * Turns a clip name into a shared clip through one table of names and recipes, searched row by
 * row. Get looks in a map of finished clips first and falls back on Make, which runs the recipe
 * without touching the map. The two prepare calls run Get over the whole table, so a later Get
 * finds its clip ready.
 */
#include "game/audio/GameClips.h"

#include <map>
#include <utility>

#include "game/audio/BackgroundTune.h"
#include "game/audio/ClipRecipes.h"

namespace Halvex::Plink {

namespace {

struct Row {
    std::string_view name;
    GameClips::Recipe recipe;
};

constexpr Row kTable[] = {
    {"ButtonClick", &ClipRecipes::ButtonClick},
    {"StageSuccess", &ClipRecipes::StageSuccess},
    {"StageFail", &ClipRecipes::StageFail},
    {"Ding", &ClipRecipes::Ding},
    {"CoinCollect", &ClipRecipes::CoinCollect},
    {"CatMewEf", &ClipRecipes::CatMew},
    {"FailColider", &ClipRecipes::FailColider},
    {"ComeHome", &ClipRecipes::ComeHome},
    {"FightClound", &ClipRecipes::FightCloud},
    {"FootStepSfx", &ClipRecipes::FootSteps},
    {"CoinSfx", &ClipRecipes::CoinsToWallet},
    {"ThrowSfx", &ClipRecipes::MoleThrow},
    {"MoleGivesGiftSfx", &ClipRecipes::MoleGivesGift},
    {"GiftOpenSfx", &ClipRecipes::GiftOpen},
    {BackgroundTune::kName, &BackgroundTune::Make},
};

// Built on first use, so it is ready whatever runs first at start-up. std::less<> lets find take a
// string_view without building a string.
std::map<std::string, GameClips::Clip, std::less<>>& Made() {
    static std::map<std::string, GameClips::Clip, std::less<>> made;
    return made;
}

}  // namespace

GameClips::Clip GameClips::Get(std::string_view name) {
    auto& made = Made();
    if (auto found = made.find(name); found != made.end()) return found->second;
    Clip clip = Make(name);
    // Null is not kept, so an unknown name searches the table again on each call.
    if (clip) made.emplace(std::string(name), clip);
    return clip;
}

GameClips::Clip GameClips::Unheard(std::string_view name) {
    if (name != BackgroundTune::kName) return Get(name);
    // Looks without making. The silence below stays out of the map, so a later Get still
    // synthesizes the real tune.
    if (auto found = Made().find(name); found != Made().end()) return found->second;
    static const Clip silence = BackgroundTune::Silence();
    return silence;
}

GameClips::Clip GameClips::Make(std::string_view name) {
    for (const Row& row : kTable) {
        if (row.name == name) return row.recipe();
    }
    return nullptr;
}

std::vector<std::string> GameClips::Names() {
    std::vector<std::string> names;
    for (const Row& row : kTable) names.emplace_back(row.name);
    return names;
}

void GameClips::PrepareAll() {
    for (const Row& row : kTable) Get(row.name);
}

Engine::Routine GameClips::PrepareOverFrames() {
    for (const Row& row : kTable) {
        Get(row.name);
        // Waits after the last clip too: 15 rows, 15 waits.
        co_await Engine::NextFrame{};
    }
}

}  // namespace Halvex::Plink
