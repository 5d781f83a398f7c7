/*
 * Stores the three values of a paid reward, taking both strings by value and moving them in, and
 * joins them for printing.
 */
#include "game/ads/AdPlacement.h"

#include <utility>

namespace Halvex::Ads {

AdPlacement::AdPlacement(std::string placementName, std::string rewardName, int rewardAmount)
    : rewardName(std::move(rewardName)), rewardAmount(rewardAmount), placementName(std::move(placementName)) {}

std::string AdPlacement::ToString() const {
    return placementName + " : " + rewardName + " : " + std::to_string(rewardAmount);
}

}  // namespace Halvex::Ads
