#include "engine/render/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SmallFile.h"
#include "engine/render/sdl/FontLocator.h"

namespace Engine {

namespace {
// Text is rasterised at the nearest of these sizes at or above the one asked
// for and scaled down on drawing, so a text whose size is tweened does not
// open a font or render a texture per frame.
constexpr std::array<int, 25> kFontBuckets{8,  10, 12, 14, 16, 18,  20,  24,  28,  32,  36,  40, 48,
                                           56, 64, 72, 80, 96, 112, 128, 144, 160, 192, 224, 256};
constexpr int kTextIdleFrames = 120;  // a text texture unused this long is dropped
constexpr int kPurgeInterval = 60;
// Sprites with fewer triangles than this cost no more drawn as they are;
// pictures larger than this a side are mostly large, cheap triangles.
constexpr size_t kPictureMinTriangles = 8;
constexpr int kPictureMaxSide = 512;
constexpr int kPicturePadding = 2;    // clear texels around a picture, so filtering reads no neighbour
constexpr float kPictureLevelsPerOctave = 4.0f;  // a picture is at most 19 % finer than shown


// The rectangle the first two triangles of `indices` make when they are one
// opaque colour and together an axis-aligned rectangle. Drawn first in a
// frame, such a backdrop only repaints the clear, so the clear takes its colour.
std::optional<SDL_FRect> LeadingOpaqueRect(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    if (indices.size() < 6) return std::nullopt;
    for (size_t i = 0; i < 6; ++i) {
        if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size()) return std::nullopt;
    }
    const SDL_Color first = vertices[static_cast<size_t>(indices[0])].color;
    if (first.a != 255) return std::nullopt;
    float x0 = vertices[static_cast<size_t>(indices[0])].position.x, x1 = x0;
    float y0 = vertices[static_cast<size_t>(indices[0])].position.y, y1 = y0;
    for (size_t i = 0; i < 6; ++i) {
        const SDL_Vertex& v = vertices[static_cast<size_t>(indices[i])];
        if (std::memcmp(&v.color, &first, sizeof first) != 0) return std::nullopt;
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    // Every corner on the rectangle's corners, and the two triangles each
    // half of it and sharing a diagonal: then together they are the rectangle.
    auto corner = [&](size_t i) {
        const SDL_FPoint p = vertices[static_cast<size_t>(indices[i])].position;
        if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return -1;
        return (p.x == x1 ? 1 : 0) + (p.y == y1 ? 2 : 0);
    };
    int a[3], b[3];
    for (size_t i = 0; i < 3; ++i) {
        a[i] = corner(i);
        b[i] = corner(i + 3);
        if (a[i] < 0 || b[i] < 0) return std::nullopt;
    }
    auto mask = [](const int (&t)[3]) { return (1 << t[0]) | (1 << t[1]) | (1 << t[2]); };
    const int ma = mask(a), mb = mask(b);
    if (std::popcount(static_cast<unsigned>(ma)) != 3 || std::popcount(static_cast<unsigned>(mb)) != 3) return std::nullopt;
    // Corners 0 and 3, or 1 and 2, are opposite.
    const int shared = ma & mb;
    if ((ma | mb) != 0xF || (shared != 0b1001 && shared != 0b0110)) return std::nullopt;
    return SDL_FRect{x0, y0, x1 - x0, y1 - y0};
}

// The parts of the w × h frame outside `r`, as up to four bands.
int FrameOutside(const SDL_FRect& r, int w, int h, SDL_FRect (&bands)[4]) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float top = std::clamp(r.y, 0.0f, fh), bottom = std::clamp(r.y + r.h, 0.0f, fh);
    const float left = std::clamp(r.x, 0.0f, fw), right = std::clamp(r.x + r.w, 0.0f, fw);
    int n = 0;
    if (top > 0.0f) bands[n++] = {0.0f, 0.0f, fw, top};
    if (bottom < fh) bands[n++] = {0.0f, bottom, fw, fh - bottom};
    if (left > 0.0f && bottom > top) bands[n++] = {0.0f, top, left, bottom - top};
    if (right < fw && bottom > top) bands[n++] = {right, top, fw - right, bottom - top};
    return n;
}

bool AllOpaque(std::span<const SDL_Vertex> vertices) {
    return std::all_of(vertices.begin(), vertices.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
}

int Bucket(float size) {
    for (int b : kFontBuckets) {
        if (static_cast<float>(b) >= size) return b;
    }
    return kFontBuckets.back();
}

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// How far `map` stretches its longest axis: the texels a unit a picture
// needs so it is never magnified.
float LongestAxis(const Affine2& map) { return std::max(std::hypot(map.a, map.b), std::hypot(map.c, map.d)); }

// Pictures hold premultiplied colour (drawn with SDL's blending onto clear
// texels, that is what they get), so their soft edges filter without dark fringes.
SDL_BlendMode PremultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_Color Premultiplied(Color c) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return {Channel(c.r * a), Channel(c.g * a), Channel(c.b * a), Channel(a)};
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

std::string SdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

// The first backend loads SDL video and the GL driver for the rest of the
// process: Mesa loses track of memory when its driver is unloaded (leak
// checkers report it), and loading it again costs about a tenth of a second.
void KeepVideoLoaded() {
    static const bool loaded = [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        if (SDL_GL_LoadLibrary(nullptr) != 0) Log::Info(SdlError("no GL driver to keep loaded"));
        return true;
    }();
    (void)loaded;
}
}  // namespace

struct SdlRenderBackend::Caches {
    struct UploadedTexture {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const void> life;
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int64_t lastUsed = 0;
    };

    std::unordered_map<uint64_t, UploadedTexture> textures;
    std::unordered_map<std::string, TextTexture> texts;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::optional<std::string> regularPath;
    std::optional<std::string> boldPath;
    bool ttfReady = false;
    bool fontMissingReported = false;
    int64_t frame = 0;
    std::vector<SDL_Vertex> vertices;
    SpriteAtlas atlas;
    std::vector<SDL_Texture*> pages;  // one per atlas page
    SDL_Texture* canvas = nullptr;    // where a picture is drawn before it goes to its page
    bool picturesFailed = false;      // the driver refused a page or the canvas: shapes only from then on
    std::vector<uint32_t> pixels;
    // The frame's clear waits for its first drawing, which may fold into it.
    std::optional<Color> pendingClear;
    // Triangles of one texture and blending, gathered from several draws
    // into one call: each call costs the driver a setup of its own.
    struct Batch {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    } batch;

    ~Caches() {
        for (auto& [serial, t] : textures) SDL_DestroyTexture(t.texture);
        for (auto& [key, t] : texts) SDL_DestroyTexture(t.texture);
        for (auto& [key, f] : fonts) TTF_CloseFont(f);
        for (SDL_Texture* page : pages) SDL_DestroyTexture(page);
        if (canvas) SDL_DestroyTexture(canvas);
        if (ttfReady) TTF_Quit();
    }

    TTF_Font* Font(int bucket, bool bold) {
        if (!ttfReady) return nullptr;
        auto key = std::make_pair(bucket, bold);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        const std::optional<std::string>& path = bold && boldPath ? boldPath : regularPath;
        TTF_Font* font = path ? TTF_OpenFont(path->c_str(), bucket) : nullptr;
        if (font && bold && !boldPath) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        if (!font && !fontMissingReported) {
            fontMissingReported = true;
            Log::Error(path ? SdlError("cannot open the font " + *path)
                            : std::string("no DejaVu Sans font found (install fonts-dejavu-core); texts are not drawn"));
        }
        fonts[key] = font;  // a failure is remembered too, so it is reported once
        return font;
    }

    void Purge() {
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.life.expired()) {
                SDL_DestroyTexture(it->second.texture);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = texts.begin(); it != texts.end();) {
            if (frame - it->second.lastUsed > kTextIdleFrames) {
                SDL_DestroyTexture(it->second.texture);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }
};

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Create(const SdlRenderOptions& options, std::string* error) {
    auto fail = [error](const std::string& message) -> std::unique_ptr<SdlRenderBackend> {
        if (error) *error = message;
        return nullptr;
    };
    if (options.width <= 0 || options.height <= 0) return fail("drawing surface must not be empty");
    // Normal priority: an SDL_VIDEODRIVER set in the environment still wins.
    if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    KeepVideoLoaded();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(SdlError("SDL video"));
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    Uint32 windowFlags = options.headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    int ww = options.headless ? options.width : std::max(options.windowWidth, 1);
    int wh = options.headless ? options.height : std::max(options.windowHeight, 1);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww,
                                          wh, windowFlags);
    if (!window) {
        std::string message = SdlError("SDL window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(message);
    }
    Uint32 renderFlags = SDL_RENDERER_ACCELERATED | (options.vsync && !options.headless ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, renderFlags);
    if (!renderer) {
        // Slower and with seams between triangles, but a picture.
        Log::Info(SdlError("no accelerated renderer, using software"));
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        std::string message = SdlError("SDL renderer");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(message);
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(options, window, renderer));
}

SdlRenderBackend::SdlRenderBackend(const SdlRenderOptions& options, SDL_Window* window, SDL_Renderer* renderer)
    : options_(options), window_(window), renderer_(renderer), caches_(std::make_unique<Caches>()) {
    if (!options.headless) SDL_SetWindowMinimumSize(window_, 135, 240);
    SDL_RenderSetLogicalSize(renderer_, options_.width, options_.height);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    caches_->ttfReady = TTF_Init() == 0;
    if (!caches_->ttfReady) Log::Error(SdlError("SDL_ttf"));
    caches_->regularPath = FontLocator::Find(false);
    caches_->boldPath = FontLocator::Find(true);
    Log::Info("renderer: " + driverName() + ", font: " + caches_->regularPath.value_or("none"));
}

SdlRenderBackend::~SdlRenderBackend() {
    caches_.reset();  // textures and fonts before their renderer
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlRenderBackend::driverName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? std::string(info.name) : std::string("unknown");
}

void SdlRenderBackend::BeginFrame(Color clear) {
    FlushBatch();  // what was drawn before stays under the new clear
    if (++caches_->frame % kPurgeInterval == 0) caches_->Purge();
    SDL_RenderSetClipRect(renderer_, nullptr);
    caches_->pendingClear = clear;
}

bool SdlRenderBackend::FoldIntoClear(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    const std::optional<SDL_FRect> backdrop = LeadingOpaqueRect(vertices, indices);
    if (!backdrop) return false;
    SDL_FRect bands[4];
    const int outside = FrameOutside(*backdrop, options_.width, options_.height, bands);
    const float frame = static_cast<float>(options_.width) * static_cast<float>(options_.height);
    float uncovered = 0.0f;
    for (int i = 0; i < outside; ++i) uncovered += bands[i].w * bands[i].h;
    // A backdrop short of the frame's edges (a level fitted above a banner)
    // folds too: the clear takes its colour and the bands beside it are
    // painted in the old one. Not for a small rectangle or a see-through clear.
    const Color old = *caches_->pendingClear;
    if (outside > 0 && (old.a < 1.0f || uncovered > 0.5f * frame)) return false;
    const SDL_Color c = vertices[static_cast<size_t>(indices[0])].color;
    caches_->pendingClear = Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
    if (outside == 0) return true;
    FlushClear();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(old.r), Channel(old.g), Channel(old.b), 255);
    SDL_RenderFillRectsF(renderer_, bands, outside);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlRenderBackend::FlushClear() {
    if (!caches_->pendingClear) return;
    const Color clear = *caches_->pendingClear;
    caches_->pendingClear.reset();
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (ow == options_.width && oh == options_.height) {
        SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), Channel(clear.a));
        SDL_RenderClear(renderer_);
        return;
    }
    // Letterboxed: a clear covers the whole window, so clear the bars black
    // and fill only the game's frame with the background.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), Channel(clear.a));
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                     const Texture* texture) {
    if (vertices.empty() || indices.empty()) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        auto& entry = caches_->textures[texture->serial()];
        if (!entry.texture) {
            const Bitmap& image = texture->bitmap();
            entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                              std::max(image.width(), 1), std::max(image.height(), 1));
            if (!entry.texture) {
                Log::Error(SdlError("texture upload"));
                caches_->textures.erase(texture->serial());
                return;
            }
            if (!image.empty()) SDL_UpdateTexture(entry.texture, nullptr, image.pixels().data(), image.width() * 4);
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            entry.life = texture->LifeMark();
        }
        sdlTexture = entry.texture;
    }
    auto& out = caches_->vertices;
    out.resize(vertices.size());
    // A shape's corners share one colour: convert it once per run, not per corner.
    Color last = vertices[0].color;
    SDL_Color lastSdl = ToSdl(last);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        if (!(v.color == last)) {
            last = v.color;
            lastSdl = ToSdl(last);
        }
        out[i] = {{v.position.x, v.position.y}, lastSdl, {v.uv.x, v.uv.y}};
    }
    if (caches_->pendingClear && !sdlTexture && FoldIntoClear(out, indices)) {
        indices = indices.subspan(6);
        if (indices.empty()) return;
    }
    FlushClear();
    // What SDL would refuse on its own is left out of the batch, so it fails alone.
    if (out.size() < 3 || indices.size() % 3 != 0) return;
    const int count = static_cast<int>(out.size());
    if (std::any_of(indices.begin(), indices.end(), [count](int i) { return i < 0 || i >= count; })) return;
    // Opaque triangles replace what is under them: blending would read it for nothing.
    const bool opaque = !sdlTexture && AllOpaque(out);
    auto& batch = caches_->batch;
    if (!batch.indices.empty() && (batch.texture != sdlTexture || batch.opaque != opaque)) FlushBatch();
    batch.texture = sdlTexture;
    batch.opaque = opaque;
    const int base = static_cast<int>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), out.begin(), out.end());
    for (int i : indices) batch.indices.push_back(base + i);
}

void SdlRenderBackend::DrawSprite(const Sprite& sprite, const Affine2& map, Color tint) {
    if (tint.a <= 0.0f || map.Determinant() == 0.0f) return;
    // A see-through sprite shows its shapes through one another, as drawn one
    // by one; a faded picture would fade as one, a paler look.
    if (tint.a < 1.0f) {
        RenderBackend::DrawSprite(sprite, map, tint);
        return;
    }
    const float needed = LongestAxis(map) * OutputScale();
    const int level = static_cast<int>(std::ceil(std::log2(std::max(needed, 1e-3f)) * kPictureLevelsPerOctave));
    const float scale = std::exp2(static_cast<float>(level) / kPictureLevelsPerOctave);
    const Rect b = sprite.bounds();
    const Vec2 texels{std::ceil(b.width * scale) + 2.0f * kPicturePadding,
                      std::ceil(b.height * scale) + 2.0f * kPicturePadding};
    if (texels.x > kPictureMaxSide || texels.y > kPictureMaxSide) {
        // Too large for one picture (a level's ground): its shapes one by one,
        // so its small ones (tufts, stones) still cost two triangles each.
        if (sprite.shapes().size() < 2) {
            RenderBackend::DrawSprite(sprite, map, tint);
            return;
        }
        for (const std::shared_ptr<const Sprite>& part : sprite.Parts()) DrawSprite(*part, map, tint);
        return;
    }
    const Mesh& local = sprite.LocalMesh(scale);
    if (local.empty()) return;
    if (local.triangleCount() < kPictureMinTriangles) {
        RenderBackend::DrawSprite(sprite, map, tint);
        return;
    }
    // The picture's top-left texel sits at the padded bounds' top-left corner (y is up in a sprite).
    const float pad = static_cast<float>(kPicturePadding) / scale;
    const Vec2 topLeft{b.xMin() - pad, b.yMax() + pad};
    const Affine2 toTexels{scale, 0.0f, 0.0f, -scale, -topLeft.x * scale, topLeft.y * scale};
    const std::optional<SpriteAtlas::Cell> cell =
        caches_->picturesFailed ? std::nullopt : SpritePicture(sprite, level, local, toTexels, texels);
    if (!cell) {
        RenderBackend::DrawSprite(sprite, map, tint);
        return;
    }
    FlushClear();
    SDL_Texture* page = caches_->pages[static_cast<size_t>(cell->page)];
    auto& batch = caches_->batch;
    if (!batch.indices.empty() && (batch.texture != page || batch.opaque)) FlushBatch();
    batch.texture = page;
    batch.opaque = false;
    // Sprite units to texture coordinates on the page.
    const float inv = 1.0f / static_cast<float>(SpriteAtlas::kPageSize);
    const Affine2 toUv = Affine2::Scale({inv, inv}) *
                         Affine2::Translation({static_cast<float>(cell->x), static_cast<float>(cell->y)}) * toTexels;
    const SDL_Color color = Premultiplied(tint);
    const int base = static_cast<int>(batch.vertices.size());
    // The whole cell as two triangles: fewer, larger triangles cost the
    // rasteriser less than a tighter outline cut into slivers saves.
    const Vec2 size{static_cast<float>(cell->width) / scale, static_cast<float>(cell->height) / scale};
    const Vec2 corners[4] = {topLeft, {topLeft.x + size.x, topLeft.y}, {topLeft.x + size.x, topLeft.y - size.y},
                             {topLeft.x, topLeft.y - size.y}};
    for (Vec2 corner : corners) {
        const Vec2 p = map.Apply(corner), uv = toUv.Apply(corner);
        // SDL refuses a whole call for one coordinate rounded a hair off the page.
        batch.vertices.push_back({{p.x, p.y}, color, {std::clamp(uv.x, 0.0f, 1.0f), std::clamp(uv.y, 0.0f, 1.0f)}});
    }
    for (int k : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(base + k);
}

std::optional<SpriteAtlas::Cell> SdlRenderBackend::SpritePicture(const Sprite& sprite, int level, const Mesh& local,
                                                                 const Affine2& toTexels, Vec2 texels) {
    SpriteAtlas& atlas = caches_->atlas;
    if (std::optional<SpriteAtlas::Cell> kept = atlas.Find(sprite.serial(), level)) return kept;
    const int w = static_cast<int>(texels.x), h = static_cast<int>(texels.y);
    std::optional<SpriteAtlas::Cell> cell = atlas.Add(sprite.serial(), level, w, h);
    if (!cell) {
        // Every page is full (a long run through many sizes): start the pages again.
        ForgetPictures();
        cell = atlas.Add(sprite.serial(), level, w, h);
        if (!cell) return std::nullopt;
    }
    while (caches_->pages.size() < static_cast<size_t>(atlas.pageCount())) {
        SDL_Texture* page = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                              SpriteAtlas::kPageSize, SpriteAtlas::kPageSize);
        if (!page) {
            Log::Error(SdlError("sprite atlas page; sprites are drawn as shapes"));
            caches_->picturesFailed = true;
            ForgetPictures();
            return std::nullopt;
        }
        SDL_SetTextureBlendMode(page, PremultipliedBlend());
        SDL_SetTextureScaleMode(page, SDL_ScaleModeLinear);
        caches_->pages.push_back(page);
    }
    if (!PaintPicture(*cell, local, toTexels)) {
        ForgetPictures();  // the cell holds nothing to show
        return std::nullopt;
    }
    return cell;
}

void SdlRenderBackend::ForgetPictures() {
    Flush();  // what is gathered may show a page
    for (SDL_Texture* page : caches_->pages) SDL_DestroyTexture(page);
    caches_->pages.clear();
    caches_->atlas.Clear();
}

bool SdlRenderBackend::PaintPicture(const SpriteAtlas::Cell& cell, const Mesh& local, const Affine2& toTexels) {
    Flush();  // what is gathered belongs to the frame, drawn before the target changes
    // Drawn on a canvas, then copied to its page: a texture that is still a
    // drawing target makes the driver finish the frame each time it is read.
    if (!caches_->canvas) {
        caches_->canvas = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            kPictureMaxSide, kPictureMaxSide);
        if (!caches_->canvas) {
            Log::Error(SdlError("sprite canvas; sprites are drawn as shapes"));
            caches_->picturesFailed = true;
            return false;
        }
    }
    // The frame's clip, to put back once the picture is drawn.
    SDL_Rect frameClip{};
    SDL_RenderGetClipRect(renderer_, &frameClip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_SetRenderTarget(renderer_, caches_->canvas);
    const SDL_Rect area{0, 0, cell.width, cell.height};
    SDL_RenderSetClipRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    auto& out = caches_->vertices;
    out.resize(local.vertices.size());
    for (size_t i = 0; i < local.vertices.size(); ++i) {
        const Vertex& v = local.vertices[i];
        const Vec2 p = toTexels.Apply(v.position);
        out[i] = {{p.x, p.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    SDL_RenderGeometry(renderer_, nullptr, out.data(), static_cast<int>(out.size()), local.indices.data(),
                       static_cast<int>(local.indices.size()));
    auto& pixels = caches_->pixels;
    pixels.resize(static_cast<size_t>(cell.width) * static_cast<size_t>(cell.height));
    const bool read = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), cell.width * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, clipped ? &frameClip : nullptr);
    const SDL_Rect onPage{cell.x, cell.y, cell.width, cell.height};
    if (!read ||
        SDL_UpdateTexture(caches_->pages[static_cast<size_t>(cell.page)], &onPage, pixels.data(), cell.width * 4) != 0) {
        Log::Error(SdlError("sprite picture"));
        return false;
    }
    return true;
}

float SdlRenderBackend::OutputScale() const {
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    return std::max(sx, sy);
}

void SdlRenderBackend::Flush() {
    FlushClear();
    FlushBatch();
}

void SdlRenderBackend::FlushBatch() {
    auto& batch = caches_->batch;
    if (batch.indices.empty()) return;
    if (batch.opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, batch.texture, batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                       batch.indices.data(), static_cast<int>(batch.indices.size()));
    if (batch.opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++frameStats_.calls;
    frameStats_.triangles += static_cast<long>(batch.indices.size() / 3);
    batch.vertices.clear();
    batch.indices.clear();
}

void SdlRenderBackend::DrawText(std::string_view text, Vec2 anchor, const TextStyle& style) {
    if (text.empty() || style.size <= 0.0f || style.color.a <= 0.0f) return;
    Flush();
    // Output pixels per frame pixel: a window with more pixels than the frame
    // (HiDPI, a large fullscreen) gets its letters drawn at its own size, not stretched.
    const float sharpen = std::max(1.0f, OutputScale());
    int bucket = Bucket(style.size * sharpen);
    std::string key;
    key.reserve(text.size() + 16);
    key += std::to_string(bucket);
    key += style.bold ? 'b' : 'r';
    key += static_cast<char>('0' + static_cast<int>(style.align));
    key += text;
    auto& entry = caches_->texts[key];
    if (!entry.texture) {
        TTF_Font* font = caches_->Font(bucket, style.bold);
        if (!font) {
            caches_->texts.erase(key);
            return;
        }
        TTF_SetFontWrappedAlign(font, style.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                        : TTF_WRAPPED_ALIGN_CENTER);
        std::string owned(text);
        // White, so one texture serves every colour through colour modulation.
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        SDL_Texture* made = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
        if (!made) {
            Log::Error(SdlError("cannot draw the text \"" + owned + "\""));
            if (surface) SDL_FreeSurface(surface);
            caches_->texts.erase(key);
            return;
        }
        entry = {made, surface->w, surface->h, 0};
        SDL_FreeSurface(surface);
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    }
    entry.lastUsed = caches_->frame;

    float scale = style.size / static_cast<float>(bucket);
    float w = static_cast<float>(entry.width) * scale, h = static_cast<float>(entry.height) * scale;
    float fx = style.align == TextAlign::Left ? 0.0f : style.align == TextAlign::Center ? 0.5f : 1.0f;
    float fy = style.vertical == TextVerticalAlign::Top ? 0.0f : style.vertical == TextVerticalAlign::Middle ? 0.5f : 1.0f;
    SDL_FRect dst{anchor.x - fx * w, anchor.y - fy * h, w, h};
    SDL_FPoint pivot{fx * w, fy * h};
    SDL_SetTextureColorMod(entry.texture, Channel(style.color.r), Channel(style.color.g), Channel(style.color.b));
    SDL_SetTextureAlphaMod(entry.texture, Channel(style.color.a));
    // SDL turns clockwise; our rotation is counter-clockwise.
    SDL_RenderCopyExF(renderer_, entry.texture, nullptr, &dst, -style.rotation, &pivot, SDL_FLIP_NONE);
    ++frameStats_.calls;
}

Vec2 SdlRenderBackend::MeasureText(std::string_view text, float size, bool bold) {
    int bucket = Bucket(size);
    TTF_Font* font = caches_->Font(bucket, bold);
    if (!font || text.empty()) return {};
    int widest = 0;
    std::vector<std::string_view> lines = Lines(text);
    for (std::string_view line : lines) {
        int w = 0, h = 0;
        std::string owned(line);
        if (TTF_SizeUTF8(font, owned.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    float height = static_cast<float>(TTF_FontLineSkip(font) * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font));
    float scale = size / static_cast<float>(bucket);
    return {static_cast<float>(widest) * scale, height * scale};
}

void SdlRenderBackend::SetClipRect(std::optional<Rect> clip) {
    Flush();  // the clear ignores the clip, and what was gathered is drawn under its own clip
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
               static_cast<int>(std::ceil(clip->width)), static_cast<int>(std::ceil(clip->height))};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderBackend::Present() {
    Flush();
    SDL_RenderPresent(renderer_);
    lastFrameStats_ = frameStats_;
    frameStats_ = {};
}

Bitmap SdlRenderBackend::ReadPixels() {
    Flush();
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return {};
    // With the logical size on, a read covers only the scaled viewport; read
    // the whole output instead and put the scaling back afterwards.
    bool scaled = ow != options_.width || oh != options_.height;
    if (scaled) SDL_RenderSetLogicalSize(renderer_, 0, 0);
    std::vector<uint32_t> pixels(static_cast<size_t>(ow) * static_cast<size_t>(oh));
    int status = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), ow * 4);
    if (scaled) SDL_RenderSetLogicalSize(renderer_, options_.width, options_.height);
    if (status != 0) {
        Log::Error(SdlError("read-back"));
        return {};
    }
    return Bitmap(ow, oh, std::move(pixels));
}

bool SdlRenderBackend::SavePng(const std::string& path) {
    Bitmap image = ReadPixels();
    std::string error;
    if (!image.empty() && SaveImageFile(image, path, &error)) return true;
    Log::Error(image.empty() ? "nothing to save in " + path : error);
    return false;
}

std::shared_ptr<Texture> SdlRenderBackend::LoadTexture(const std::string& path) {
    std::string error;
    std::optional<Bitmap> image = LoadImageFile(path, &error);
    if (!image) {
        Log::Error(error);
        return nullptr;
    }
    return Texture::FromBitmap(std::move(*image));
}

std::optional<Bitmap> SdlRenderBackend::LoadImageFile(const std::string& path, std::string* error) {
    // Through the file reader, so a FIFO or a device under an image's name is refused, not waited on.
    std::string problem;
    const std::optional<std::string> bytes = SmallFile::Read(path, problem);
    if (!bytes) {
        if (error) *error = "cannot load the image " + path + ": it " + problem;
        return std::nullopt;
    }
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    SDL_Surface* argb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!argb) {
        if (error) *error = "cannot load the image " + path + ": " + IMG_GetError();
        return std::nullopt;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(argb->w),
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * static_cast<size_t>(argb->pitch),
                    static_cast<size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
    Bitmap image(argb->w, argb->h, std::move(pixels));
    SDL_FreeSurface(argb);
    return image;
}

bool SdlRenderBackend::SaveImageFile(const Bitmap& image, const std::string& path, std::string* error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(image.pixels().data()), image.width(), image.height(), 32, image.width() * 4,
        SDL_PIXELFORMAT_ARGB8888);
    int status = surface ? IMG_SavePNG(surface, path.c_str()) : -1;
    if (surface) SDL_FreeSurface(surface);
    if (status != 0 && error) *error = "cannot save " + path + ": " + IMG_GetError();
    return status == 0;
}

}  // namespace Engine
