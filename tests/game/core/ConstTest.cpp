/*
 * Checks that the ascending upper bounds of the bonus bands cover every level from 1 to 1000000,
 * with one bonus per bound.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/Const.h"

using Halvex::Plink::Const;

TEST(Const, EveryLevelUpToAMillionFallsIntoABonusBand) {
    const auto& bounds = Const::BonusCoinLevelIndex;
    ASSERT_EQ(bounds.size(), 21u);
    ASSERT_EQ(Const::BonusCoinNum.size(), bounds.size()) << "one bonus per band";
    ASSERT_TRUE(std::is_sorted(bounds.begin(), bounds.end()));
    ASSERT_EQ(std::adjacent_find(bounds.begin(), bounds.end()), bounds.end()) << "no empty band";
    for (int level = 1; level <= 1000000; ++level) {
        // lower_bound finds the first bound not below the level: level 101 passes every smaller
        // bound and lands on 1000000.
        auto band = std::lower_bound(bounds.begin(), bounds.end(), level);
        ASSERT_NE(band, bounds.end()) << "level " << level;
    }
    EXPECT_EQ(*std::lower_bound(bounds.begin(), bounds.end(), 5), 5) << "a bound belongs to its own band";
    EXPECT_EQ(*std::lower_bound(bounds.begin(), bounds.end(), 101), 1000000);
}
