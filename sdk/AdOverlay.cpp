/*
 * Shows a simulated full-screen ad with a countdown and reports its end and its closing through
 * the callbacks in the options. Open stores the options before Build, which already reads them.
 * Update then adds up unscaled time and redraws, and when the time is up EndCountdown reveals the
 * close button. Close, reached from that button or from autoClose, reports once and destroys the
 * object.
 */
#include "sdk/AdOverlay.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Sdk {

namespace {

using Engine::GameObject;

constexpr int kOverlayOrder = 1000;  // over the banner and every game canvas of the layer
constexpr double kPulsePerSecond = 1.5;

GameObject* Child(GameObject& parent, const char* name, Engine::Vec2 anchor, Engine::Vec2 size) {
    GameObject* object = GameObject::Create(name, &parent.transform());
    Engine::RectTransform& rect = Engine::RectTransform::Of(*object);
    // With both anchors on one point, sizeDelta is the full size, and `anchor` places the object
    // as a fraction of its parent: {0.5, 0.5} is the middle.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    return object;
}

Engine::Text* Label(GameObject& object, std::string text, float size) {
    auto* label = object.AddComponent<Engine::Text>();
    label->SetText(std::move(text));
    label->fontSize = size;
    label->bold = true;
    label->SetColor(Engine::Color::White());
    return label;
}

}  // namespace

AdOverlay& AdOverlay::Open(GameObject& parent, Options options) {
    Engine::World::Current().System<Engine::RenderSystem>().sortingLayers().Add(kSortingLayer);
    GameObject* root = GameObject::Create("AdOverlay", &parent.transform());
    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->options_ = std::move(options);
    overlay->Build();
    return *overlay;
}

void AdOverlay::Build() {
    GameObject& root = gameObject();
    auto* canvas = root.AddComponent<Engine::Canvas>();
    canvas->sortingLayerName = kSortingLayer;
    canvas->sortingOrder = kOverlayOrder;
    GameObject* shade = GameObject::Create("AdShade", &root.transform());
    Engine::RectTransform& rect = Engine::RectTransform::Of(*shade);
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    shade->AddComponent<Engine::Image>()->SetColor({0.08f, 0.08f, 0.12f, 0.96f});  // a raycast target: swallows taps

    GameObject* picture = Child(root, "AdPicture", {0.5f, 0.55f}, {640.0f, 640.0f});
    auto* image = picture->AddComponent<Engine::Image>();
    // Only the shade and the close button are meant to catch taps, so the picture and the labels
    // on it let them through.
    image->raycastTarget = false;
    picture_ = image;
    Label(*Child(*picture, "AdPictureText", {0.5f, 0.5f}, {640.0f, 300.0f}), "AD", 220.0f)->raycastTarget = false;

    auto* caption = Label(*Child(root, "AdCaption", {0.5f, 0.27f}, {900.0f, 90.0f}), options_.caption, 56.0f);
    caption->raycastTarget = false;
    caption_ = caption;
    auto* countdown = Label(*Child(root, "AdCountdown", {0.5f, 0.21f}, {600.0f, 110.0f}), "", 96.0f);
    countdown->raycastTarget = false;
    countdown_ = countdown;

    GameObject* close = Child(root, kCloseButton, {0.88f, 0.94f}, {140.0f, 140.0f});
    close->AddComponent<Engine::Image>()->SetColor({0.9f, 0.9f, 0.9f, 1.0f});
    Label(*Child(*close, "AdCloseText", {0.5f, 0.5f}, {140.0f, 140.0f}), "X", 80.0f)->SetColor({0.1f, 0.1f, 0.1f, 1.0f});
    close->AddComponent<Engine::Button>()->onClick.AddListener(this, [this] { Close(); });
    // Hidden until EndCountdown, so the ad can't be closed by a tap before its time is up.
    close->SetActive(false);
    closeButton_ = close;
    // Fills in the countdown and the picture's colour at once instead of leaving them blank until
    // the first Update.
    Draw();
}

void AdOverlay::Update() {
    if (closed_) return;
    elapsed_ += Engine::World::Current().time().unscaledDeltaTime;
    Draw();
    // Summed frame times can fall a hair short of the total, hence the tolerance. Draw uses the
    // same one, so the number disappears on the frame the button appears.
    if (!ended_ && options_.seconds - elapsed_ <= 1e-6) EndCountdown();
}

void AdOverlay::Draw() {
    // The "ad" itself: a picture that pulses and shifts its colour.
    const double phase = elapsed_ * kPulsePerSecond * 2.0 * M_PI;
    if (Engine::Image* image = picture_.Get()) {
        // Moves the sine from -1..1 to 0..1. Over a pulse the green goes between 0.35 and 0.75,
        // the blue the opposite way between 0.75 and 0.25, and the scale between 1 and 1.06.
        const float wave = static_cast<float>(0.5 + 0.5 * std::sin(phase));
        image->SetColor({0.95f, 0.35f + 0.4f * wave, 0.25f + 0.5f * (1.0f - wave), 1.0f});
        const float scale = 1.0f + 0.06f * wave;
        image->gameObject().transform().SetLocalScale({scale, scale, 1.0f});
    }
    const double left = options_.seconds - elapsed_;
    // Rounded up, so 4.2 seconds left shows 5 and the last fraction of a second still shows 1.
    if (Engine::Text* text = countdown_.Get()) text->SetText(left > 1e-6 ? std::to_string(int(std::ceil(left))) : "");
}

void AdOverlay::EndCountdown() {
    ended_ = true;
    if (GameObject* close = closeButton_.Get()) close->SetActive(true);
    // Without an end caption the first one stays.
    if (Engine::Text* caption = caption_.Get(); caption && !options_.endCaption.empty()) {
        caption->SetText(options_.endCaption);
    }
    // Comes before the automatic close, so the caller hears of the countdown's end before
    // `closed`.
    if (options_.countdownEnded) options_.countdownEnded();
    if (options_.autoClose) Close();
}

void AdOverlay::Close() {
    if (closed_) return;
    // Set before the callback, so a Close made from inside it returns at once and `closed` is
    // reported a single time. Destroy comes last because the callback lives in this object.
    closed_ = true;
    if (options_.closed) options_.closed();
    GameObject::Destroy(&gameObject());
}

}  // namespace Sdk
