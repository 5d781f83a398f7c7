#pragma once

#include "engine/core/Color.h"
#include "engine/render/Rect.h"

namespace Engine {
class GameObject;
}

namespace Sdk {

// The simulated banner: a strip across the bottom of the screen with a
// small sponsored line, on the ad layer under any full-screen ad.
class AdBannerStrip final {
public:
    AdBannerStrip() = delete;

    static constexpr float kHeight = 160.0f;  // canvas units of the 1080-wide layout

    // Builds it under `parent`, hidden.
    static Engine::GameObject* Build(Engine::GameObject& parent, Engine::Color background);
    // Its area in screen pixels, origin bottom left.
    static Engine::Rect Layout();
};

}  // namespace Sdk
