/*
 * Stands in for a real backend by counting draw calls and triangles and keeping texts, all reset
 * by BeginFrame. Text size is computed from the characters alone, so layout gives the same result
 * on every machine.
 */
#include "engine/render/NullRenderBackend.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {

void NullRenderBackend::BeginFrame(Color clearColor) {
    frame_ = {};
    clearColor_ = clearColor;
}

void NullRenderBackend::DrawTriangles(std::span<const Vertex> /*vertices*/, std::span<const int> indices,
                                      const Texture* /*texture*/) {
    ++frame_.drawCalls;
    frame_.triangles += indices.size() / 3;
}

void NullRenderBackend::DrawText(std::string_view text, Vec2 anchor, const TextStyle& style) {
    frame_.texts.push_back({std::string(text), anchor, style});
}

Vec2 NullRenderBackend::MeasureText(std::string_view text, float size, bool /*bold*/) {
    // Counts code points, not bytes, so accented texts measure like plain ones.
    int lines = 1, column = 0, widest = 0;
    for (unsigned char ch : text) {
        if (ch == '\n') {
            ++lines;
            column = 0;
        } else if ((ch & 0xC0) != 0x80) {
            // UTF-8 continuation bytes have the top bits 10 and are skipped: an é stored as C3 A9
            // advances the column once.
            widest = std::max(widest, ++column);
        }
    }
    // "ab\nc" at size 10 has widest 2 and 2 lines, giving 11 by 24. Empty text is still one line
    // high.
    return {0.55f * size * static_cast<float>(widest), 1.2f * size * static_cast<float>(lines)};
}

bool NullRenderBackend::SavePng(const std::string& path) {
    Log::Error("no screenshot " + path + ": the null renderer has no pixels");
    return false;
}

std::shared_ptr<Texture> NullRenderBackend::LoadTexture(const std::string& path) {
    Log::Info("null renderer: no image loading, " + path + " stays blank");
    return nullptr;
}

}  // namespace Engine
