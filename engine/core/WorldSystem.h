#pragma once

namespace Engine {

class World;

// An engine service that takes part in the frame (input, physics, tweens,
// rendering). Each hook is called at its place in World::Tick.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void BeginFrame(World&) {}
    virtual void AfterFixedUpdate(World&) {}
    virtual void AfterRoutines(World&) {}
    virtual void Render(World&) {}
    virtual void EndOfFrame(World&) {}
};

}  // namespace Engine
