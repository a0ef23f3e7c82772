/*
 * Gives the 2D physics tests an engine on the headless backend and short helpers that build a
 * circle or box with its body and read it back. Test classes derive from PhysicsTest, create
 * objects through the helpers and then step the engine.
 */
#pragma once

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tf::engine::test {

// Frames of exactly one fixed step, so a test counts physics steps in frames.
class PhysicsTest : public ::testing::Test {
protected:
    // A frame lasts 0.02 seconds, so 50 steps make one second.
    Engine engine{std::make_unique<HeadlessBackend>(0.02)};

    PhysicsWorld& Physics() { return engine.System<PhysicsWorld>(); }

    static GameObject* Circle(const std::string& name, Vec2 at, float radius = 0.5f,
                              RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        auto* go = GameObject::Create(name);
        // Placed before the body and shape are added, so queries find the object here without a
        // step first.
        go->GetTransform().SetPosition(at);
        go->AddComponent<Rigidbody2D>()->SetBodyType(type);
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return go;
    }

    static GameObject* Box(const std::string& name, Vec2 at, Vec2 size = {1, 1},
                           RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        auto* go = GameObject::Create(name);
        go->GetTransform().SetPosition(at);
        go->AddComponent<Rigidbody2D>()->SetBodyType(type);
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        return go;
    }

    // The object must have a Rigidbody2D: the pointer is dereferenced without a check.
    static Rigidbody2D& Body(GameObject* go) { return *go->GetComponent<Rigidbody2D>(); }
    static Vec2 At(GameObject* go) { return go->GetTransform().Position().XY(); }
};

} // namespace tf::engine::test
