/*
 * Keeps an image as one row-by-row array of packed pixels and converts between them and float
 * colors. Reads and writes by coordinate are bounds-checked, so drawing past an edge has no
 * effect.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Clamping first keeps the result within one byte; 0.5 gives 127.5, which rounds to 128.
uint32_t Channel(float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Bitmap::Bitmap(int width, int height, Color fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), ToArgb(fill)) {}

// An array of the wrong length is ignored, leaving a clear image of the requested size.
Bitmap::Bitmap(int width, int height, std::vector<uint32_t> argb) : Bitmap(width, height) {
    if (argb.size() == pixels_.size()) pixels_ = std::move(argb);
}

uint32_t Bitmap::GetArgb(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // At width 4, pixel (1, 2) is index 2 * 4 + 1 = 9.
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

Color Bitmap::GetPixel(int x, int y) const { return FromArgb(GetArgb(x, y)); }

void Bitmap::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = ToArgb(color);
}

uint32_t Bitmap::ToArgb(Color c) {
    return (Channel(c.a) << 24) | (Channel(c.r) << 16) | (Channel(c.g) << 8) | Channel(c.b);
}

Color Bitmap::FromArgb(uint32_t argb) {
    auto ch = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f; };
    // Color takes red first and alpha last, while alpha sits in the top byte.
    return {ch(16), ch(8), ch(0), ch(24)};
}

}  // namespace Engine
