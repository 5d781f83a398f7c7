#pragma once

#include <functional>

namespace Engine {

// Progress of a background scene load. Progress stops at 0.9 while the scene
// is built but its activation is held back (allowSceneActivation false).
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::function<void()> completed;  // called once, when the scene is active
};

}  // namespace Engine
