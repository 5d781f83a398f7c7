/*
 * Gives UI tests a world that draws into a recording backend, with one canvas to build under, plus
 * helpers that place objects, add images and send pointer input. SetUp makes the portrait screen,
 * the placing helpers hang objects below its canvas or a given parent, and the frames ticked by a
 * test or by Tap let the world act on them. The canvas pointers are plain observers, null until
 * MakeScreen has run.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/RecordingBackend.h"

using UiRecordingBackend = RecordingBackend;

// A world with a recording backend of `width` × `height` and one overlay canvas.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override { MakeScreen(1080, 1920); }

    // A test may call this again for another size. That swaps the backend and points canvasObject
    // and canvas at a new canvas; the earlier canvas object is not destroyed here.
    void MakeScreen(int width, int height) {
        backend = std::make_shared<UiRecordingBackend>(width, height);
        world.System<Engine::RenderSystem>().SetBackend(backend);
        canvasObject = Engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Engine::Canvas>();
    }

    // A UI object under `parent` (the canvas by default): anchors, pivot, size and anchored position.
    static Engine::RectTransform& Ui(std::string name, Engine::Transform& parent, Engine::Vec2 anchorMin,
                                     Engine::Vec2 anchorMax, Engine::Vec2 pivot, Engine::Vec2 sizeDelta,
                                     Engine::Vec2 position = {}) {
        Engine::RectTransform& r = Engine::RectTransform::Create(std::move(name), &parent);
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.pivot = pivot;
        r.sizeDelta = sizeDelta;
        // Set last, so the position is applied with the final anchors, pivot and size in place.
        r.SetAnchoredPosition(position);
        return r;
    }
    // A null parent means the canvas. Both anchors are the same point, so nothing stretches and
    // sizeDelta is the plain size: {200, 100} at the default position on a 1080 by 1920 canvas
    // covers x 440 to 640 and y 910 to 1010.
    Engine::RectTransform& Centered(std::string name, Engine::Vec2 size, Engine::Vec2 position = {},
                                    Engine::Transform* parent = nullptr) {
        return Ui(std::move(name), parent ? *parent : canvasObject->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                  {0.5f, 0.5f}, size, position);
    }
    // A full-area image under `rect`'s object.
    static Engine::Image& AddImage(Engine::RectTransform& rect, Engine::Color color = Engine::Color::White()) {
        auto* image = rect.gameObject().AddComponent<Engine::Image>();
        image->SetColor(color);
        return *image;
    }

    Engine::EventSystem& events() { return world.System<Engine::EventSystem>(); }
    Engine::Input& input() { return world.System<Engine::Input>(); }
    // A finger down and up at `screen`, over two frames.
    void Tap(Engine::Vec2 screen) {
        // The frame between down and up lets the press be handled by itself before the release
        // arrives.
        input().PointerDown(screen);
        world.TickFrames(1);
        input().PointerUp(screen);
        world.TickFrames(1);
    }

    Engine::World world;
    std::shared_ptr<UiRecordingBackend> backend;
    Engine::GameObject* canvasObject = nullptr;
    Engine::Canvas* canvas = nullptr;
};

// Compares each axis separately and without stopping the test, so a wrong x does not hide a wrong
// y.
inline void ExpectNear(Engine::Vec2 actual, Engine::Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}
