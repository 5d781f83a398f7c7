/*
 * Draws the cat's head on one large square canvas and shrinks it into a PNG for each icon size.
 * Write takes the head's shapes from the skeleton, fits them to the canvas and renders them twice,
 * over black and over white. Comparing the two pictures gives each pixel's colour and coverage,
 * and block averaging reduces that one canvas to all the sizes. The steps after rendering work on
 * plain pixel arrays, so nothing is drawn again per size.
 */
#include "app/IconWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonDataCache.h"
#include "engine/anim/SkeletonPicture.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Mesh.h"
#include "engine/render/Tessellator.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "game/core/GameBuild.h"

namespace App {

namespace {
// A multiple of every size, so each icon pixel averages a whole block of
// canvas pixels: the renderer draws hard edges and the averaging smooths them.
constexpr int kCanvas = 768;
// Taken off at both ends: 768 × 0.92 leaves about 707 pixels for the longer side, with about 31
// free at each end.
constexpr float kMargin = 0.04f;  // of the icon's side, so the outline is not cut

using Engine::Bitmap;
using Engine::Shape;
using Engine::Vec2;

// Climbs from `bone` through its parents until it meets `branch` or runs past the root, whose
// parent is negative. The branch bone itself counts as being on the branch, and a negative `bone`
// gives false at once.
bool OnBranch(const Engine::SkeletonData& data, int bone, int branch) {
    for (; bone >= 0; bone = data.bones[static_cast<size_t>(bone)].parent) {
        if (bone == branch) return true;
    }
    return false;
}

// The head with its ears, face and whiskers, in skeleton units.
std::vector<Shape> HeadShapes(std::string& error) {
    const std::shared_ptr<const Engine::SkeletonData> data = Engine::SkeletonDataCache::Find("cat");
    Engine::Skeleton skeleton(data);
    const int head = skeleton.FindBone("head");
    // The order matters: the skin is set only once the data and the head bone are known to be
    // there.
    if (data->empty() || head < 0 || !skeleton.SetSkin("orange")) {
        error = "the cat skeleton with its head and orange skin is not in the content folder";
        return {};
    }
    skeleton.SetToSetupPose();
    Engine::SkeletonPose pose = skeleton.pose();
    // The pose and the data list their slots in the same order, so one index serves both. An
    // attachment of -1 empties a slot, which leaves only what hangs from the head bone. The pose
    // is a copy, so it must go back through SetPose before the shapes are read.
    for (size_t i = 0; i < data->slots.size(); ++i) {
        if (!OnBranch(*data, data->slots[i].bone, head)) pose.slots[i].attachment = -1;
    }
    skeleton.SetPose(pose);
    return Engine::SkeletonPicture::Shapes(skeleton);
}

// The shapes scaled and centred into the canvas, y down.
std::vector<Shape> Fitted(std::vector<Shape> shapes) {
    float inf = std::numeric_limits<float>::infinity();
    Vec2 low{inf, inf}, high{-inf, -inf};
    for (const Shape& s : shapes) {
        // A stroke's points lie on its centre line, so it reaches half its width beyond them; the
        // other kinds get no padding.
        const float pad = s.kind == Shape::Kind::Stroke ? s.width * 0.5f : 0.0f;
        for (Vec2 p : s.points) {
            low = {std::min(low.x, p.x - pad), std::min(low.y, p.y - pad)};
            high = {std::max(high.x, p.x + pad), std::max(high.y, p.y + pad)};
        }
    }
    // The longer side sets one scale for both axes, which keeps the proportions. A head 200 wide
    // and 160 high gets 706.56 / 200, about 3.53, and becomes about 565 pixels high.
    const float side = std::max(high.x - low.x, high.y - low.y);
    const float scale = static_cast<float>(kCanvas) * (1.0f - 2.0f * kMargin) / side;
    const Vec2 middle{(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f};
    const float half = static_cast<float>(kCanvas) * 0.5f;
    for (Shape& s : shapes) {
        // The minus on y turns the skeleton's upward axis into the canvas's downward one. The
        // middle of the shapes lands at (384, 384); at scale 3.53 a point 10 units above it lands
        // at y of about 349.
        for (Vec2& p : s.points) p = {half + (p.x - middle.x) * scale, half - (p.y - middle.y) * scale};
        s.width *= scale;
    }
    return shapes;
}

Bitmap Drawn(Engine::RenderBackend& backend, const std::vector<Shape>& shapes, Engine::Color background) {
    backend.BeginFrame(background);
    Engine::Mesh mesh;
    for (const Shape& s : shapes) Engine::Tessellator::AddShape(mesh, s);
    backend.FillMesh(mesh);
    // Read before Present, after which the drawn frame can no longer be relied on.
    Bitmap image = backend.ReadPixels();
    backend.Present();
    return image;
}

// Shifts of 16, 8 and 0 pick red, green and blue, which is what 16 - 8 * c gives for c from 0 to
// 2.
int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xffu); }

// One picture over black and over white give each pixel's coverage (how
// much of the white shows through) and its colour, whatever alpha the
// drawing surface keeps. The result is premultiplied, for averaging.
struct Premultiplied {
    std::vector<float> rgba;  // four per pixel, 0..1
};

// With coverage a and colour C, a pixel is C·a over black and C·a + (1 - a) over white, so the
// difference is 1 - a in every channel. Half-covered red reads (128, 0, 0) and (255, 127, 127):
// the differences add up to 381, and 1 - 381 / 765 gives an alpha of about 0.5. The picture over
// black already holds the premultiplied colour.
Premultiplied Separated(const Bitmap& overBlack, const Bitmap& overWhite) {
    Premultiplied out;
    out.rgba.resize(static_cast<size_t>(kCanvas) * kCanvas * 4);
    for (size_t i = 0; i < overBlack.pixels().size(); ++i) {
        const uint32_t b = overBlack.pixels()[i], w = overWhite.pixels()[i];
        float seen = 0.0f;
        for (int c = 0; c < 3; ++c) seen += static_cast<float>(Channel(w, 16 - 8 * c) - Channel(b, 16 - 8 * c));
        out.rgba[i * 4 + 3] = std::clamp(1.0f - seen / (3.0f * 255.0f), 0.0f, 1.0f);
        for (int c = 0; c < 3; ++c) out.rgba[i * 4 + static_cast<size_t>(c)] = Channel(b, 16 - 8 * c) / 255.0f;
    }
    return out;
}

Bitmap Reduced(const Premultiplied& canvas, int size) {
    // Divides evenly for all of kSizes: 768 / 48 averages blocks of 16 × 16, and 768 / 256 blocks
    // of 3 × 3.
    const int block = kCanvas / size;
    Bitmap icon(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int v = y * block; v < (y + 1) * block; ++v) {
                for (int u = x * block; u < (x + 1) * block; ++u) {
                    const size_t at = (static_cast<size_t>(v) * kCanvas + static_cast<size_t>(u)) * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += canvas.rgba[at + static_cast<size_t>(c)];
                }
            }
            const float count = static_cast<float>(block * block);
            const float alpha = sum[3] / count;
            // Dividing by the summed alpha takes the premultiplication out again, so edge pixels
            // keep their full colour and do not darken. A fully transparent block gets 0 in place
            // of a division by zero, and the min below catches rounding just above 1.
            const float unmix = alpha > 0.0f ? 1.0f / (alpha * count) : 0.0f;
            icon.SetPixel(x, y, {std::min(sum[0] * unmix, 1.0f), std::min(sum[1] * unmix, 1.0f),
                                 std::min(sum[2] * unmix, 1.0f), alpha});
        }
    }
    return icon;
}
}  // namespace

bool IconWriter::Write(const std::filesystem::path& folder, std::string& error) {
    const std::vector<Shape> shapes = HeadShapes(error);
    if (shapes.empty()) return false;
    Engine::SdlRenderOptions options;
    options.headless = true;
    options.width = options.height = kCanvas;
    options.vsync = false;
    std::unique_ptr<Engine::SdlRenderBackend> backend = Engine::SdlRenderBackend::Create(options, &error);
    if (!backend) return false;
    const std::vector<Shape> fitted = Fitted(shapes);
    const Bitmap overBlack = Drawn(*backend, fitted, Engine::Color::Black());
    const Bitmap overWhite = Drawn(*backend, fitted, Engine::Color::White());
    // Separated and Reduced index by kCanvas alone, so a picture of another size must not reach
    // them.
    if (overBlack.width() != kCanvas || overBlack.height() != kCanvas || overWhite.width() != kCanvas ||
        overWhite.height() != kCanvas) {
        error = "the renderer gave no picture of the icon";
        return false;
    }
    const Premultiplied canvas = Separated(overBlack, overWhite);
    for (int size : kSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path apps = folder / name / "apps";
        std::error_code ec;
        std::filesystem::create_directories(apps, ec);
        const std::filesystem::path file = apps / (std::string(Halvex::Plink::GameBuild::kName) + ".png");
        // `ec` is tested first, so nothing is saved when the folder could not be made; a failed
        // save has already put its own reason in `error`. Sizes written before the failure stay on
        // disk.
        if (ec || !Engine::SdlRenderBackend::SaveImageFile(Reduced(canvas, size), file.string(), &error)) {
            if (ec) error = "cannot make " + apps.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace App
