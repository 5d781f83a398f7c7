#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"

namespace Engine {

// One entry of the sort: a renderer, or a sorting group holding the entries
// of its subtree. Entries compare by layer, order, depth, hierarchy index.
struct RenderSystem::SortNode {
    int layer = 0;
    int order = 0;
    float depth = 0.0f;
    int index = 0;
    Renderer* renderer = nullptr;
    std::vector<SortNode> children;  // a group's contents
};

RenderSystem::RenderSystem() : backend_(std::make_shared<NullRenderBackend>()) {}
RenderSystem::~RenderSystem() = default;

void RenderSystem::SetBackend(std::shared_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_shared<NullRenderBackend>();
}

void RenderSystem::RequestScreenshot(std::string path) {
    screenshotPath_ = std::move(path);
    screenshotResult_.reset();
}

void RenderSystem::AddCamera(Camera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.emplace_back(camera);
}

void RenderSystem::RemoveCamera(Camera* camera) {
    std::erase_if(cameras_, [camera](const Weak<Camera>& c) { return !c || c == camera; });
}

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

void RenderSystem::Collect(GameObject& object, std::vector<SortNode>& into, std::vector<SortNode>& screen,
                           int& counter) const {
    if (!object.activeInHierarchy()) return;
    const int index = counter++;
    const float depth = object.transform().position().z;
    std::vector<SortNode>* target = &into;
    auto* group = object.GetComponent<SortingGroup>();
    if (group && group->isActiveAndEnabled()) {
        into.push_back({layers_.ValueOrDefault(group->sortingLayerName), group->sortingOrder, depth, index, nullptr, {}});
        target = &into.back().children;
    }
    for (const auto& component : object.components()) {
        auto* r = dynamic_cast<Renderer*>(component.get());
        if (!r || !r->isActiveAndEnabled()) continue;
        SortNode node{layers_.ValueOrDefault(r->sortingLayerName), r->sortingOrder, depth, index, r, {}};
        (r->IsScreenSpace() ? screen : *target).push_back(std::move(node));
    }
    for (size_t i = 0; i < object.transform().childCount(); ++i) {
        // `target` may point into `into`; children append to the group, never to `into` itself.
        Collect(object.transform().GetChild(i).gameObject(), *target, screen, counter);
    }
}

void RenderSystem::Flatten(std::vector<SortNode>& nodes, std::vector<Renderer*>& out) {
    std::stable_sort(nodes.begin(), nodes.end(), [](const SortNode& a, const SortNode& b) {
        // Farther (larger z) first, as an orthographic camera looking down +z sees it.
        return std::tie(a.layer, a.order, b.depth, a.index) < std::tie(b.layer, b.order, a.depth, b.index);
    });
    for (SortNode& n : nodes) {
        if (n.renderer) {
            out.push_back(n.renderer);
        } else {
            Flatten(n.children, out);
        }
    }
}

void RenderSystem::Gather(World& world, std::vector<Renderer*>& scene, std::vector<Renderer*>& screen) const {
    std::vector<SortNode> sceneNodes, screenNodes;
    int counter = 0;
    for (Scene* loaded : world.scenes().LoadedScenes()) {
        for (GameObject* root : loaded->GetRootGameObjects()) Collect(*root, sceneNodes, screenNodes, counter);
    }
    for (SortNode& n : screenNodes) n.depth = 0.0f;  // depth means nothing on the screen plane
    Flatten(sceneNodes, scene);
    Flatten(screenNodes, screen);
}

std::vector<Renderer*> RenderSystem::SortedRenderers(World& world) const {
    std::vector<Renderer*> scene, screen;
    Gather(world, scene, screen);
    return scene;
}

std::vector<Renderer*> RenderSystem::SortedScreenRenderers(World& world) const {
    std::vector<Renderer*> scene, screen;
    Gather(world, scene, screen);
    return screen;
}

void RenderSystem::Render(World& world) {
    if (!drawing_) return;
    RenderBackend& b = *backend_;
    Camera* camera = MainCamera();
    std::vector<Renderer*> scene, screen;
    Gather(world, scene, screen);
    b.BeginFrame(camera ? camera->backgroundColor : Color::Black());
    if (camera) {
        RenderContext context(b, camera->WorldToPixels(), camera->pixelsPerUnit(), scratch_);
        for (Renderer* r : scene) r->Draw(context);
    }
    RenderContext screenContext(b, Screen::ScreenToPixels(), 1.0f, scratch_);
    for (Renderer* r : screen) r->Draw(screenContext);
    if (screenshotPath_) {
        screenshotResult_ = b.SavePng(*screenshotPath_);  // a failing backend says why
        screenshotPath_.reset();
    }
    b.Present();
    ++framesDrawn_;
}

}  // namespace Engine
