/*
 * Builds the banner as a small tree, a canvas holding a strip that holds a line of text, and works
 * out the strip's area in pixels. Layout doesn't look at the built objects: the two agree only
 * through kHeight and the anchoring to the bottom edge, so a change to one needs the same change
 * in the other.
 */
#include "sdk/AdBannerStrip.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/AdOverlay.h"

namespace Sdk {

namespace {
constexpr int kBannerOrder = 900;  // full-screen ads draw over it
constexpr float kReferenceWidth = 1080.0f;
}  // namespace

Engine::GameObject* AdBannerStrip::Build(Engine::GameObject& parent, Engine::Color background) {
    // AdOverlay::Open adds the layer too, so neither depends on the other having run first.
    Engine::World::Current().System<Engine::RenderSystem>().sortingLayers().Add(AdOverlay::kSortingLayer);
    Engine::GameObject* root = Engine::GameObject::Create("AdBanner", &parent.transform());
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->sortingLayerName = AdOverlay::kSortingLayer;
    canvas->sortingOrder = kBannerOrder;
    Engine::GameObject* strip = Engine::GameObject::Create("AdBannerStrip", &root->transform());
    Engine::RectTransform& rect = Engine::RectTransform::Of(*strip);
    // Anchored to both bottom corners with no extra width, the strip is as wide as its canvas and
    // grows upwards from the edge.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 0.0f};
    rect.pivot = {0.5f, 0.0f};
    rect.sizeDelta = {0.0f, kHeight};
    // Taps pass through: the strip must never eat a line drawn near the bottom of a level.
    auto* image = strip->AddComponent<Engine::Image>();
    image->SetColor(background);
    image->raycastTarget = false;
    Engine::GameObject* line = Engine::GameObject::Create("AdBannerText", &strip->transform());
    Engine::RectTransform& lineRect = Engine::RectTransform::Of(*line);
    lineRect.anchorMin = {0.0f, 0.0f};
    lineRect.anchorMax = {1.0f, 1.0f};
    lineRect.sizeDelta = {0.0f, 0.0f};
    auto* text = line->AddComponent<Engine::Text>();
    text->SetText("Ad  ·  Sponsored puzzle of the day");
    text->fontSize = 48.0f;
    text->SetColor(Engine::Color::White());
    text->raycastTarget = false;
    root->SetActive(false);
    return root;
}

Engine::Rect AdBannerStrip::Layout() {
    const float width = static_cast<float>(Engine::Screen::width());
    // The height scales with the width: a screen 720 pixels wide gives 160 * 720 / 1080, about 107
    // pixels.
    return {0.0f, 0.0f, width, kHeight * width / kReferenceWidth};
}

}  // namespace Sdk
