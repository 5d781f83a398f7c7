#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>


namespace Engine {

// Where the pictures of vector sprites are kept, once drawn: rectangles on
// square pages, packed in shelves. A sprite drawn from its picture costs
// the rasteriser two triangles instead of hundreds of small ones. Knows
// nothing of textures: the backend owns one per page and draws the pictures.
class SpriteAtlas {
public:
    static constexpr int kPageSize = 1024;  // texels a side
    static constexpr int kMaxPages = 8;

    struct Cell {
        int page = 0;
        int x = 0;  // texels, top-left corner on its page
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // The picture of sprite `serial` drawn at detail `level`, if kept.
    std::optional<Cell> Find(uint64_t serial, int level) const;
    // Room for a new picture, remembered under the sprite and level. None when it does not fit a page, or when every page is full
    // (Clear, then try again).
    std::optional<Cell> Add(uint64_t serial, int level, int width, int height);
    // Forgets every picture and page.
    void Clear();
    int pageCount() const { return static_cast<int>(pages_.size()); }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;  // texels taken from the left
    };
    struct Page {
        std::vector<Shelf> shelves;
        int used = 0;  // texels taken from the top
    };
    static uint64_t Key(uint64_t serial, int level);
    std::optional<Cell> Place(int width, int height);

    std::vector<Page> pages_;
    std::unordered_map<uint64_t, Cell> cells_;
};

}  // namespace Engine
