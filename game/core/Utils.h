#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "game/core/LevelTemplate.h"

namespace Halvex::Plink {

// Small static helpers shared across the game.
class Utils final {
public:
    Utils() = delete;

    // What the platform reports; no request is sent.
    static bool HasInternetConnection();

    // True only when the program runs as the authoring tool; turns on authoring aids.
    static bool IsEditor();
    static void SetEditor(bool editor);

    // "#rrggbb" (alpha 1) or "#rrggbbaa". Anything else gives opaque white.
    static Engine::Color ConverterHexToColor(std::string_view hexColor);

    // The level template of a zero-based index from the level catalogue, or
    // null: an index outside the catalogue, an empty entry, a missing or
    // unreadable file and no catalogue yet all give null, never a failure.
    static LevelTemplate LoadLevelTemplate(int levelId);
    // The "name" of that template (how hints know the level), or none.
    static std::optional<std::string> GetLevelTemplateName(int levelId);
    // The level catalogue provides the templates; null detaches it.
    static void SetLevelTemplateSource(std::function<LevelTemplate(int levelId)> source);

    // A rewarded ad can be asked for now: the internet is reachable and, only
    // then, the ad manager has one loaded. Every rewarded button asks first.
    static bool RewardedAdsAvailable();
    // The ads module tells whether its manager has a rewarded ad loaded;
    // null detaches it (no ad is ever available then).
    static void SetRewardedVideoAvailableSource(std::function<bool()> source);

private:
    static bool isEditor_;
    static std::function<LevelTemplate(int)> levelTemplateSource_;
    static std::function<bool()> rewardedVideoAvailableSource_;
};

}  // namespace Halvex::Plink
