#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"

namespace Halvex::Plink {

// Base of the game's popups. A popup is open exactly while its object is
// active; closing never destroys it. The animated open scales the content
// panel up from `startScaleValue`. Each open and close is traced as a
// "popup" entry named after the popup's object.
class Popup : public Engine::Component {
public:
    static constexpr float kOpenSeconds = 0.25f;

    Engine::Weak<Engine::GameObject> contentPanel;  // the part that scales in
    Engine::Vec3 startScaleValue{0.3f, 0.3f, 0.3f};

    virtual void OnOpen();
    virtual void OnOpenImmediately();
    virtual void OnClose();
    virtual void OnCloseImmediately();
    // Only the levels list acts on it.
    virtual void OnSelectLevelInLevelPopup(int lvId);
    virtual bool IsOpening() const;

    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<Popup>(); }
};

}  // namespace Halvex::Plink
