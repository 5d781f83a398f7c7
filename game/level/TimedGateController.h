#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Halvex::Plink {

class LevelController;

// A gate that opens and closes on a timer while the cats run: `gateGO`
// (usually carrying a "Fail" collider) is shown while closed and hidden
// while open. The clock starts when the cats are set running, so the
// player plans a line against a rhythm that does not depend on how long
// the drawing took; while lines are drawn the gate stays as it starts.
class TimedGateController final : public Engine::Component {
public:
    static constexpr float closedSecondsDefault = 1.0f;
    static constexpr float openSecondsDefault = 1.0f;

    // Editor fields.
    Engine::Weak<Engine::GameObject> gateGO;
    float closedSeconds = closedSecondsDefault;
    float openSeconds = openSecondsDefault;
    bool startsOpen = false;

    // Run-time state.
    Engine::Weak<LevelController> levelController;
    double runSeconds = 0.0;  // since the cats were set running

    // Open at `seconds` after the cats were set running.
    bool OpenAt(double seconds) const;
    bool IsOpen() const { return isOpen; }

    void Start() override;
    void FixedUpdate() override;

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<TimedGateController>(); }

private:
    void Show(bool open);
    bool isOpen = false;
};

}  // namespace Halvex::Plink
