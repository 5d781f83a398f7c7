#include "game/data/LevelData.h"

#include "game/core/Const.h"

namespace Halvex::Plink {

namespace {
constexpr std::string_view kSeparator = Const::LevelSkipSeperator;
}

void LevelData::AppendLevelSkip(int levelId) {
    // A list that lost its leading or trailing separator would glue the new
    // index onto the last one ("3" + "7;" reads as 37).
    if (LevelsSkip.empty() || !LevelsSkip.ends_with(kSeparator)) LevelsSkip += kSeparator;
    LevelsSkip += std::to_string(levelId);
    LevelsSkip += kSeparator;
}

bool LevelData::ContainsLevelSkip(int levelId) const {
    const std::string entry = std::string(kSeparator) + std::to_string(levelId) + std::string(kSeparator);
    // Framing the text with separators also finds a first entry that lost its
    // leading one; for well-formed lists it changes nothing.
    const std::string framed = std::string(kSeparator) + LevelsSkip + std::string(kSeparator);
    return framed.find(entry) != std::string::npos;
}

}  // namespace Halvex::Plink
