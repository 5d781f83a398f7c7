#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace PhysicsTest {

// Writes "self enter other" / "self stay other" for every trigger hook it gets.
class Hooks final : public Engine::Component {
public:
    explicit Hooks(std::vector<std::string>* log) : log_(log) {}
    void OnTriggerEnter2D(Engine::Collider2D* other) override {
        Note("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(Engine::Collider2D* other) override { Note("stay", other); }
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<Hooks>(); }

    std::function<void(Engine::Collider2D*)> onEnter;

private:
    void Note(const char* what, Engine::Collider2D* other) {
        log_->push_back(gameObject().name() + " " + what + " " + other->gameObject().name());
    }
    std::vector<std::string>* log_;
};

class PhysicsFixture {
protected:
    using Log = std::vector<std::string>;

    // A box object with a Hooks component; the box is made before the hooks.
    Engine::GameObject* Box(const std::string& name, Engine::Vec2 at, Engine::Vec2 size = {1.0f, 1.0f},
                            bool trigger = true, Engine::Transform* parent = nullptr) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        go->transform().SetLocalPosition(at);
        auto* box = go->AddComponent<Engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        go->AddComponent<Hooks>(&log);
        return go;
    }

    // Runs exactly one fixed step (one frame of the fixed step's length) and
    // returns the hooks it produced.
    Log Step() {
        log.clear();
        world.TickFrames(1, Engine::Time::kFixedDeltaTime);
        return log;
    }

    Engine::Physics2D& physics() { return world.System<Engine::Physics2D>(); }

    Log log;  // outlives the world, whose end still disables colliders
    Engine::World world;
};

}  // namespace PhysicsTest
