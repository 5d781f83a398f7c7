/*
 * Turns each drawing call into a Command instead of pixels, with vertices, indices and characters
 * appended to arrays shared by the whole frame and found again by offset and count. Start clears
 * the lists and sets the backend that answers size, measuring and loading; the drawing calls then
 * append, SameAs compares two finished recordings, and Replay walks the commands in order.
 * Textures and sprites are held by plain pointer, so they must still exist when the recording is
 * replayed.
 */
#include "engine/render/FrameRecording.h"

#include <cstring>

namespace Engine {

namespace {

// Vertices are compared as bytes: equal bytes draw equal pixels, and the
// few values that are equal but not alike (0 and -0) only cost a redraw.
static_assert(sizeof(Vertex) == 8 * sizeof(float), "Vertex has padding");

// The size test comes first because memcmp reads the same length from both sides. Empty vectors
// skip memcmp, since their data() may be null and memcmp must not be given null even for a length
// of zero.
bool SameBytes(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vertex)) == 0);
}

// Triangles that cover no pixel or add nothing to one: all corners on one
// point (a shape scaled to nothing), or all fully transparent.
bool ShowsNothing(std::span<const Vertex> vertices) {
    // Both flags hold until a vertex disproves them, and the loop stops once neither can. No
    // vertices at all leaves both true, so an empty call is dropped as well.
    bool transparent = true, onePoint = true;
    for (const Vertex& v : vertices) {
        transparent = transparent && v.color.a <= 0.0f;
        onePoint = onePoint && v.position == vertices.front().position;
        if (!transparent && !onePoint) return false;
    }
    return true;
}

uint32_t Size32(size_t n) { return static_cast<uint32_t>(n); }

}  // namespace

void FrameRecording::Start(RenderBackend& target) {
    target_ = &target;
    // Clearing keeps the vectors' storage, which the next frame fills again.
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    chars_.clear();
}

// Commands hold offsets and counts, so equal commands also mean that both frames divide the shared
// arrays in the same places.
bool FrameRecording::SameAs(const FrameRecording& other) const {
    // Commands first: most changed frames differ there already.
    return commands_ == other.commands_ && indices_ == other.indices_ && chars_ == other.chars_ &&
           SameBytes(vertices_, other.vertices_);
}

void FrameRecording::Replay(RenderBackend& target) const {
    for (const Command& c : commands_) ReplayOne(c, target);
}

void FrameRecording::ReplayOne(const Command& c, RenderBackend& target) const {
    switch (c.op) {
        case Op::Begin:
            target.BeginFrame(c.color);
            break;
        case Op::Triangles:
            // Offsets are turned into spans only here, because the arrays may move while they grow
            // during recording. Indices stay relative to their own call: a second triangle has
            // first = 3 but still uses indices 0, 1, 2, counted from the start of its subspan.
            target.DrawTriangles(std::span<const Vertex>(vertices_).subspan(c.first, c.count),
                                 std::span<const int>(indices_).subspan(c.firstIndex, c.indexCount), c.texture);
            break;
        case Op::Sprite:
            target.DrawSprite(*c.sprite, c.map, c.color);
            break;
        case Op::Text:
            target.DrawText(std::string_view(chars_).substr(c.first, c.count), c.anchor, c.style);
            break;
        case Op::Clip:
            target.SetClipRect(c.hasClip ? std::optional<Rect>(c.rect) : std::nullopt);
            break;
    }
}

// Before the first Start there is no target, and both sizes are zero.
int FrameRecording::width() const { return target_ ? target_->width() : 0; }
int FrameRecording::height() const { return target_ ? target_->height() : 0; }

void FrameRecording::BeginFrame(Color clearColor) {
    Command c;
    c.op = Op::Begin;
    c.color = clearColor;
    commands_.push_back(c);
}

void FrameRecording::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                   const Texture* texture) {
    // Still triangles for the rasteriser to set up, and a window's frames are made of many.
    if (ShowsNothing(vertices)) return;
    Command c;
    c.op = Op::Triangles;
    // The offsets are the array sizes before this call's data is appended, so they must be read
    // ahead of the inserts below. After one quad of 4 vertices and 6 indices, the next call gets
    // first = 4 and firstIndex = 6.
    c.first = Size32(vertices_.size());
    c.count = Size32(vertices.size());
    c.firstIndex = Size32(indices_.size());
    c.indexCount = Size32(indices.size());
    c.texture = texture;
    c.textureSerial = texture ? texture->serial() : 0;
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    commands_.push_back(c);
}

void FrameRecording::DrawSprite(const Sprite& sprite, const Affine2& map, Color tint) {
    // Only a determinant of exactly zero is dropped; a mirroring map has a negative one and is
    // recorded.
    if (tint.a <= 0.0f || map.Determinant() == 0.0f) return;  // no pixel to cover
    Command c;
    c.op = Op::Sprite;
    c.sprite = &sprite;
    c.spriteSerial = sprite.serial();
    c.map = map;
    c.color = tint;
    commands_.push_back(c);
}

void FrameRecording::DrawText(std::string_view text, Vec2 anchor, const TextStyle& style) {
    Command c;
    c.op = Op::Text;
    c.first = Size32(chars_.size());
    c.count = Size32(text.size());
    c.anchor = anchor;
    c.style = style;
    chars_.append(text);
    commands_.push_back(c);
}

Vec2 FrameRecording::MeasureText(std::string_view text, float size, bool bold) {
    return target_ ? target_->MeasureText(text, size, bold) : Vec2{};
}

void FrameRecording::SetClipRect(std::optional<Rect> clip) {
    Command c;
    c.op = Op::Clip;
    c.hasClip = clip.has_value();
    // Without a clip the rect stays zero, so two resets compare equal.
    if (clip) c.rect = *clip;
    commands_.push_back(c);
}

std::shared_ptr<Texture> FrameRecording::LoadTexture(const std::string& path) {
    return target_ ? target_->LoadTexture(path) : nullptr;
}

}  // namespace Engine
