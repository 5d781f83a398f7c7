/*
 * Checks that both colour lists hold one parsed colour for each of their three hex strings, in the
 * same order, and that the main list can be read before InitColors has run.
 */
#include <gtest/gtest.h>

#include "game/core/ColorData.h"
#include "game/core/Utils.h"

using Halvex::Core::ColorData;
using Halvex::Plink::Utils;

// Nothing in this program calls InitColors before this test does.
TEST(ColorData, ListsAreReadyEvenBeforeInitColorsAndMatchTheirStrings) {
    ASSERT_EQ(ColorData::ListColors().size(), 3u);
    ColorData::InitColors();
    ASSERT_EQ(ColorData::ListColors().size(), 3u);
    ASSERT_EQ(ColorData::ListHintColors().size(), 3u);
    for (size_t type = 0; type < 3; ++type) {
        EXPECT_EQ(ColorData::ListColors()[type], Utils::ConverterHexToColor(ColorData::listColorString[type]));
        EXPECT_EQ(ColorData::ListHintColors()[type],
                  Utils::ConverterHexToColor(ColorData::listColorHintString[type]));
        EXPECT_FLOAT_EQ(ColorData::ListColors()[type].a, 1.0f);
    }
    // Both sides above use the same converter, so one that gave every string the same colour would
    // pass there and fail here.
    EXPECT_NE(ColorData::ListColors()[0], ColorData::ListColors()[1]);
}
