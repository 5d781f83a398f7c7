#pragma once

namespace Engine {

// Registers SkeletonAnimation and SkeletonGraphic for templates. Call once at start-up.
void RegisterAnimComponents();

}  // namespace Engine
