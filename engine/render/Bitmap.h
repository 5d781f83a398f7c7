#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"

namespace Engine {

// Pixels in memory, 0xAARRGGBB per pixel, rows from the top. Read-backs of
// the screen and texture sources use this layout, which is also the one the
// accelerated renderer reads back fastest.
class Bitmap final {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Color fill = Color::Clear());
    Bitmap(int width, int height, std::vector<uint32_t> argb);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    const std::vector<uint32_t>& pixels() const { return pixels_; }
    std::vector<uint32_t>& pixels() { return pixels_; }

    // Outside the image: clear.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    uint32_t GetArgb(int x, int y) const;

    static uint32_t ToArgb(Color color);
    static Color FromArgb(uint32_t argb);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};

}  // namespace Engine
