#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

// A world at 60 frames a second with one object to move about.
class TweenFixture : public ::testing::Test {
protected:
    Engine::World world{7};
    Engine::GameObject* go = Engine::GameObject::Create("mover");
    Engine::Transform& tr = go->transform();

    Engine::TweenManager& manager() { return world.System<Engine::TweenManager>(); }
    void Frames(int n) { world.TickFrames(n); }
};
