#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace Engine {

// A frame's drawing kept as a list of backend calls instead of being drawn,
// so that a frame can be compared with the one on screen and drawn only
// when it differs (a still screen then costs no rasterising and no present).
// Size, text measuring and texture loading go to the backend it records for.
// Kept between frames: once warm, recording allocates nothing.
class FrameRecording final : public RenderBackend {
public:
    // Forgets the last recording; `target` answers size and measuring calls.
    void Start(RenderBackend& target);
    // Same calls with the same values, in the same order.
    bool SameAs(const FrameRecording& other) const;
    // Makes the recorded calls on `target`.
    void Replay(RenderBackend& target) const;
    bool empty() const { return commands_.empty(); }

    int width() const override;
    int height() const override;
    void BeginFrame(Color clearColor) override;
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                       const Texture* texture) override;
    void DrawSprite(const Sprite& sprite, const Affine2& map, Color tint) override;
    void DrawText(std::string_view text, Vec2 anchor, const TextStyle& style) override;
    Vec2 MeasureText(std::string_view text, float size, bool bold) override;
    void SetClipRect(std::optional<Rect> clip) override;
    // Presenting and reading back belong to the frame that is drawn, not to its recording.
    void Present() override {}
    Bitmap ReadPixels() override { return {}; }
    bool SavePng(const std::string& /*path*/) override { return false; }
    std::shared_ptr<Texture> LoadTexture(const std::string& path) override;

private:
    enum class Op : uint8_t { Begin, Triangles, Sprite, Text, Clip };
    // One call; which fields count depends on the op. Unused fields stay zero, so
    // commands compare whole.
    struct Command {
        Op op = Op::Begin;
        uint32_t first = 0;  // vertices, or characters of a text
        uint32_t count = 0;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        const Texture* texture = nullptr;
        uint64_t textureSerial = 0;  // a texture made later at the same address differs
        const Engine::Sprite* sprite = nullptr;
        uint64_t spriteSerial = 0;
        Affine2 map{};
        Color color{};               // clear, or a sprite's tint
        TextStyle style{};
        Vec2 anchor{};
        Rect rect{};                 // clip
        bool hasClip = false;

        bool operator==(const Command&) const = default;
    };

    void ReplayOne(const Command& c, RenderBackend& target) const;

    RenderBackend* target_ = nullptr;
    std::vector<Command> commands_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::string chars_;
};

}  // namespace Engine
