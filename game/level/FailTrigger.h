#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace Halvex::Plink {

// Marks a hazard collider (tagged "Fail"): a running cat that touches it
// loses the level. With `enableGoFxFail` the fail effect is shown at the cat.
class FailTrigger final : public Engine::Component {
public:
    bool enableGoFxFail = false;  // editor

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<FailTrigger>(); }
};

}  // namespace Halvex::Plink
