/*
 * Draws a world's frame: it picks a camera, walks the object trees for active renderers, sorts
 * them and has each draw through a context. Gather must run before DrawAll, which reads the two
 * sorted lists it fills, one for the scene and one for the screen. With skipping on, the frame
 * goes first into a recording, and reaches the backend only if it differs from the recording last
 * shown. Screenshots bypass this path and are saved between drawing and presenting.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRecording.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"

namespace Engine {

// Where a renderer, or a sorting group holding its subtree, falls among its
// siblings: by layer, order, depth (farther first), hierarchy index.
struct RenderSystem::SortKey {
    int layer = 0;
    int order = 0;
    float depth = 0.0f;
    int index = 0;

    // Depth is swapped between the two sides to reverse its order. With equal layer and order, z
    // 10 against z 5 compares 5 < 10, so the object at 10 sorts first and is painted over by the
    // nearer one.
    bool operator<(const SortKey& b) const {
        // Farther (larger z) first, as an orthographic camera looking down +z sees it.
        return std::tie(layer, order, b.depth, index) < std::tie(b.layer, b.order, depth, b.index);
    }
};

// A renderer with the keys of the groups around it and its own, so one sort
// of the flat list orders every group as a unit and its contents within it.
struct RenderSystem::SortEntry {
    Renderer* renderer = nullptr;
    // An index into the shared key list rather than a pointer, as that list may move while it
    // grows.
    size_t firstKey = 0;
    size_t keyCount = 0;
    int sequence = 0;  // order of collection: equal keys keep it
};

RenderSystem::RenderSystem() : backend_(std::make_shared<NullRenderBackend>()) {}
RenderSystem::~RenderSystem() = default;

void RenderSystem::SetBackend(std::shared_ptr<RenderBackend> backend) {
    // A null argument selects the null backend, so backend_ can be used without a check everywhere
    // else.
    backend_ = backend ? std::move(backend) : std::make_shared<NullRenderBackend>();
    Invalidate();
}

void RenderSystem::RequestScreenshot(std::string path) {
    screenshotPath_ = std::move(path);
    // The previous result goes at once, so an old success cannot be taken for the new request's.
    screenshotResult_.reset();
}

void RenderSystem::AddCamera(Camera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.emplace_back(camera);
}

void RenderSystem::RemoveCamera(Camera* camera) {
    // Entries whose camera is already gone are swept out too.
    std::erase_if(cameras_, [camera](const Weak<Camera>& c) { return !c || c == camera; });
}

// The first active camera tagged MainCamera wins; failing that, the first active one in the order
// added. Null when none is active.
Camera* RenderSystem::MainCamera() const {
    Camera* first = nullptr;
    for (const auto& weak : cameras_) {
        Camera* c = weak.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

// Goes depth first, with g.path holding the keys of the active groups around the current object.
// An inactive object ends the walk for its whole subtree.
void RenderSystem::Collect(GameObject& object, Gathering& g) const {
    if (!object.activeInHierarchy()) return;
    // Numbered before its children, so at equal layer, order and depth a parent draws before them.
    // Renderers on one object share the index and are told apart by sequence.
    const int index = g.counter++;
    const float depth = object.transform().position().z;
    const size_t pathSize = g.path.size();
    auto* group = object.GetComponent<SortingGroup>();
    if (group && group->isActiveAndEnabled()) {
        g.path.push_back({layers_.ValueOrDefault(group->sortingLayerName), group->sortingOrder, depth, index});
    }
    for (const auto& component : object.components()) {
        auto* r = dynamic_cast<Renderer*>(component.get());
        if (!r || !r->isActiveAndEnabled()) continue;
        const int layer = layers_.ValueOrDefault(r->sortingLayerName);
        const int sequence = static_cast<int>(g.scene.size() + g.screen.size());
        if (r->IsScreenSpace()) {
            // Groups do not apply on the screen, and depth means nothing there.
            g.screen.push_back({r, g.keys.size(), 1, sequence});
            g.keys.push_back({layer, r->sortingOrder, 0.0f, index});
            continue;
        }
        // Inside two nested groups a renderer gets three keys: outer group, inner group, then its
        // own. Comparison starts at the outer one, so nothing from outside can land between the
        // members of a group.
        g.scene.push_back({r, g.keys.size(), g.path.size() + 1, sequence});
        g.keys.insert(g.keys.end(), g.path.begin(), g.path.end());
        g.keys.push_back({layer, r->sortingOrder, depth, index});
    }
    for (size_t i = 0; i < object.transform().childCount(); ++i) {
        Collect(object.transform().GetChild(i).gameObject(), g);
    }
    // Drops this object's group key, if it pushed one, so that siblings are not sorted into its
    // group.
    g.path.resize(pathSize);
}

void RenderSystem::Sort(std::vector<SortEntry>& entries, const std::vector<SortKey>& keys, std::vector<Renderer*>& out) {
    std::sort(entries.begin(), entries.end(), [&keys](const SortEntry& a, const SortEntry& b) {
        const size_t common = std::min(a.keyCount, b.keyCount);
        for (size_t i = 0; i < common; ++i) {
            const SortKey& ka = keys[a.firstKey + i];
            const SortKey& kb = keys[b.firstKey + i];
            if (ka < kb) return true;
            if (kb < ka) return false;
        }
        // The sequence is unique within a gathering, which makes the order total; std::sort alone
        // does not keep equal entries in place, and overlapping renderers could swap between
        // frames.
        return std::tie(a.keyCount, a.sequence) < std::tie(b.keyCount, b.sequence);
    });
    out.clear();
    for (const SortEntry& e : entries) out.push_back(e.renderer);
}

void RenderSystem::Gather(World& world, Gathering& g, std::vector<Renderer*>& scene,
                          std::vector<Renderer*>& screen) const {
    g.keys.clear();
    g.path.clear();
    g.scene.clear();
    g.screen.clear();
    // The counter runs on across scenes, so at equal layer, order and depth an earlier scene in
    // the list draws first.
    g.counter = 0;
    world.scenes().LoadedScenes(g.scenes);
    for (Scene* loaded : g.scenes) {
        loaded->GetRootGameObjects(g.roots);
        for (GameObject* root : g.roots) Collect(*root, g);
    }
    Sort(g.scene, g.keys, scene);
    Sort(g.screen, g.keys, screen);
}

std::vector<Renderer*> RenderSystem::SortedRenderers(World& world) const {
    // A gathering of its own leaves the buffers and draw lists of Render untouched.
    Gathering g;
    std::vector<Renderer*> scene, screen;
    Gather(world, g, scene, screen);
    return scene;
}

std::vector<Renderer*> RenderSystem::SortedScreenRenderers(World& world) const {
    Gathering g;
    std::vector<Renderer*> scene, screen;
    Gather(world, g, scene, screen);
    return screen;
}

void RenderSystem::SetSkipUnchanged(bool skip) {
    skipUnchanged_ = skip;
    // Both recordings are made together on first use and kept if skipping is turned off again.
    if (skip && !recording_) {
        recording_ = std::make_unique<FrameRecording>();
        shown_ = std::make_unique<FrameRecording>();
    }
    Invalidate();
}

void RenderSystem::DrawAll(RenderBackend& b, Camera* camera) {
    // Without a camera the frame is cleared to black and only the screen-space renderers draw.
    b.BeginFrame(camera ? camera->backgroundColor : Color::Black());
    if (camera) {
        RenderContext context(b, camera->WorldToPixels(), camera->pixelsPerUnit(), scratch_);
        for (Renderer* r : sceneOrder_) r->Draw(context);
    }
    // Screen space is already in pixels, hence one pixel per unit; it is drawn last and so covers
    // the scene.
    RenderContext screenContext(b, Screen::ScreenToPixels(), 1.0f, scratch_);
    for (Renderer* r : screenOrder_) r->Draw(screenContext);
}

bool RenderSystem::SkipIfUnchanged(Camera* camera) {
    recording_->Start(*backend_);
    DrawAll(*recording_, camera);
    // shown_ may be compared only while it matches what the backend last drew, which shownValid_
    // tracks.
    if (shownValid_ && recording_->SameAs(*shown_)) {
        ++framesUnchanged_;
        return true;
    }
    recording_->Replay(*backend_);
    // Swapped after the replay: the new frame becomes the shown one, and the old recording's
    // storage serves the next frame.
    std::swap(recording_, shown_);
    shownValid_ = true;
    return false;
}

void RenderSystem::Render(World& world) {
    // A screenshot requested while drawing is off stays pending until a frame is drawn.
    if (!drawing_) return;
    Camera* camera = MainCamera();
    if (!gathering_) gathering_ = std::make_unique<Gathering>();
    Gather(world, *gathering_, sceneOrder_, screenOrder_);
    // A screenshot is drawn straight, so it is always the whole frame.
    if (skipUnchanged_ && !screenshotPath_) {
        // An unchanged frame leaves here, without a present and without counting as drawn.
        if (SkipIfUnchanged(camera)) return;
    } else {
        // This frame is not recorded, so shown_ no longer describes the screen and the next
        // recorded frame must be replayed in full.
        shownValid_ = false;
        DrawAll(*backend_, camera);
    }
    RenderBackend& b = *backend_;
    if (screenshotPath_) {
        screenshotResult_ = b.SavePng(*screenshotPath_);  // a failing backend says why
        // Each request serves one frame, whether or not saving succeeded.
        screenshotPath_.reset();
    }
    b.Present();
    ++framesDrawn_;
}

}  // namespace Engine
