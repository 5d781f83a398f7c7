#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Sdk {

// A simulated full-screen ad: a canvas above everything whose shade takes
// every tap, a pulsing "AD" picture, a countdown and, once the countdown
// ends, the close button AdCloseButton. Counts real (unscaled) time.
class AdOverlay final : public Engine::Component {
public:
    static constexpr const char* kCloseButton = "AdCloseButton";
    static constexpr const char* kSortingLayer = "Ads";

    struct Options {
        std::string caption;     // above the countdown
        std::string endCaption;  // in its place once the countdown ends; empty: unchanged
        double seconds = 5.0;
        bool autoClose = false;  // closes itself when the countdown ends
        std::function<void()> countdownEnded;
        std::function<void()> closed;  // once, whoever closes it
    };

    // Opens an overlay under `parent` (the networks' host).
    static AdOverlay& Open(Engine::GameObject& parent, Options options);

    // Closes it now (the close button, or the network); later calls do nothing.
    void Close();
    bool countdownOver() const { return ended_; }

    void Update() override;

private:
    void Build();
    void EndCountdown();
    void Draw();

    Options options_;
    double elapsed_ = 0.0;
    bool ended_ = false;
    bool closed_ = false;
    Engine::Weak<Engine::Image> picture_;
    Engine::Weak<Engine::Text> caption_;
    Engine::Weak<Engine::Text> countdown_;
    Engine::Weak<Engine::GameObject> closeButton_;
};

}  // namespace Sdk
