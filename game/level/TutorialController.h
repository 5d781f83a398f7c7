#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Halvex::Plink {

// The first level's tutorial picture: hidden when the level starts, shown or
// hidden on request (a level's start-up nodes can show it with an Active
// action on `GoTutorialLevel1`). The first one started is the instance,
// until its level is removed.
class TutorialController final : public Engine::Component {
public:
    inline static Engine::Weak<TutorialController> instance;

    Engine::Weak<Engine::GameObject> GoTutorialLevel1;  // editor

    void ShowHideTutorialLevel1(bool value);

    void Start() override;
    void OnDestroy() override;

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<TutorialController>(); }
};

}  // namespace Halvex::Plink
