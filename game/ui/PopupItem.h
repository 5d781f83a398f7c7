#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Engine {
class Image;
}

namespace Halvex::Plink {

// One toggle row of the settings panel: its background shows the enabled
// or disabled picture, and an overlay marks the setting as off.
class PopupItem final : public Engine::Component {
public:
    Engine::Weak<Engine::Image> imgBg;
    Engine::Weak<Engine::GameObject> disableObj;  // shown while the setting is off
    // Names in the world's sprite library; an unknown name leaves the picture as it is.
    std::string spriteEnable;
    std::string spriteDisable;

    void Refresh(bool enable);

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<PopupItem>(); }
};

}  // namespace Halvex::Plink
