/*
 * Packs pictures of varying sizes onto square pages and finds them again by sprite and detail
 * level. Add rejects impossible sizes, has Place choose a spot, then records the cell that Find
 * later returns. Single cells are never freed: space comes back only through Clear, which
 * invalidates every cell handed out.
 */
#include "engine/render/sdl/SpriteAtlas.h"

namespace Engine {

// The 16-bit cast stops sign extension: level -1 becomes 0xFFFF and touches only the low bits that
// the shift left empty.
uint64_t SpriteAtlas::Key(uint64_t serial, int level) {
    // Levels stay within a byte either side of zero; serials far below 2^48.
    return (serial << 16) ^ static_cast<uint64_t>(static_cast<uint16_t>(level));
}

std::optional<SpriteAtlas::Cell> SpriteAtlas::Find(uint64_t serial, int level) const {
    auto it = cells_.find(Key(serial, level));
    if (it == cells_.end()) return std::nullopt;
    return it->second;
}

std::optional<SpriteAtlas::Cell> SpriteAtlas::Add(uint64_t serial, int level, int width, int height) {
    if (width <= 0 || height <= 0 || width > kPageSize || height > kPageSize) return std::nullopt;
    std::optional<Cell> cell = Place(width, height);
    if (!cell) return std::nullopt;
    // Adding the same key again replaces its entry, but the earlier rectangle stays taken until
    // Clear.
    cells_[Key(serial, level)] = *cell;
    return cell;
}

std::optional<SpriteAtlas::Cell> SpriteAtlas::Place(int width, int height) {
    // A shelf not much taller than the picture, so little is wasted above it.
    for (size_t p = 0; p < pages_.size(); ++p) {
        for (Shelf& shelf : pages_[p].shelves) {
            // For height 40, shelves 40 to 52 texels tall qualify.
            if (shelf.height >= height && shelf.height <= height + height / 4 + 2 && kPageSize - shelf.used >= width) {
                Cell cell{static_cast<int>(p), shelf.used, shelf.y, width, height};
                shelf.used += width;
                return cell;
            }
        }
    }
    auto openShelf = [&](size_t p) -> std::optional<Cell> {
        Page& page = pages_[p];
        if (kPageSize - page.used < height) return std::nullopt;
        page.shelves.push_back({page.used, height, width});
        page.used += height;
        return Cell{static_cast<int>(p), 0, page.shelves.back().y, width, height};
    };
    for (size_t p = 0; p < pages_.size(); ++p) {
        if (auto cell = openShelf(p)) return cell;
    }
    if (static_cast<int>(pages_.size()) >= kMaxPages) return std::nullopt;
    pages_.emplace_back();
    // Cannot fail on a fresh page, since Add capped the height at kPageSize.
    return openShelf(pages_.size() - 1);
}

void SpriteAtlas::Clear() {
    pages_.clear();
    cells_.clear();
}

}  // namespace Engine
