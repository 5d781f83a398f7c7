/*
 * Fills a SpriteAtlas with pictures of mixed sizes until it refuses one, checking that no two
 * cells share room and that lookups return the cell first given. It then covers clearing the atlas
 * and refusing sizes that cannot be placed.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "engine/render/sdl/SpriteAtlas.h"

using namespace Engine;

namespace {

// The comparisons are strict, so cells that merely share an edge do not overlap: one from 0 to 40
// and one from 40 to 80 may be neighbours.
bool Overlap(const SpriteAtlas::Cell& a, const SpriteAtlas::Cell& b) {
    return a.page == b.page && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(SpriteAtlasTest, PicturesGetTheirOwnRoomOnPagesUntilAllAreFull) {
    SpriteAtlas atlas;
    std::vector<SpriteAtlas::Cell> cells;
    const int sizes[][2] = {{300, 200}, {40, 40}, {512, 512}, {35, 38}, {700, 90}, {1, 1}, {1024, 1024}, {200, 300}};
    // The loop has no end of its own and relies on the atlas refusing at last. The serial is both
    // the key and the choice of size, so serial 1 takes 40 by 40.
    for (uint64_t serial = 1;; ++serial) {
        const auto& size = sizes[serial % std::size(sizes)];
        std::optional<SpriteAtlas::Cell> cell = atlas.Add(serial, 0, size[0], size[1]);
        if (!cell) {
            EXPECT_EQ(atlas.pageCount(), SpriteAtlas::kMaxPages) << "refused only when every page is used";
            break;
        }
        EXPECT_EQ(cell->width, size[0]);
        EXPECT_GE(cell->x, 0);
        EXPECT_LE(cell->x + cell->width, SpriteAtlas::kPageSize);
        EXPECT_LE(cell->y + cell->height, SpriteAtlas::kPageSize);
        for (const SpriteAtlas::Cell& other : cells) ASSERT_FALSE(Overlap(*cell, other));
        cells.push_back(*cell);
    }
    // Makes sure that plenty of pictures went in before the refusal.
    ASSERT_GT(cells.size(), 20u);
    std::optional<SpriteAtlas::Cell> first = atlas.Find(1, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->x, cells[0].x);
    EXPECT_EQ(first->y, cells[0].y);
    EXPECT_FALSE(atlas.Find(1, 1)) << "another detail level is another picture";

    atlas.Clear();
    EXPECT_FALSE(atlas.Find(1, 0));
    EXPECT_EQ(atlas.pageCount(), 0);
    // After Clear the same key can be added again.
    EXPECT_TRUE(atlas.Add(1, 0, 300, 200));
}

TEST(SpriteAtlasTest, PicturesLargerThanAPageOrEmptyAreRefused) {
    SpriteAtlas atlas;
    EXPECT_FALSE(atlas.Add(1, 0, SpriteAtlas::kPageSize + 1, 10));
    EXPECT_FALSE(atlas.Add(2, 0, 10, 0));
    EXPECT_FALSE(atlas.Add(3, 0, -5, 10));
    // A refused picture must not open a page, so the count stays at zero.
    EXPECT_EQ(atlas.pageCount(), 0);
}

}  // namespace
