#pragma once
// A world with one fixed step per frame (0.02 s) and helpers to put simple bodies in it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/ExpectNear.h"

namespace test {

inline constexpr float kStep = 0.02f;

using test_support::ExpectNear;

class PhysicsFixture : public ::testing::Test {
 protected:
  // Frames of exactly one fixed step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(kStep);
  }

  engine::GameObject* Object(const std::string& name, engine::Vector3 position, int layer = 0) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->SetLayer(layer);
    return go;
  }
  engine::SphereCollider* Sphere(engine::GameObject* go, float radius = 0.5f, bool trigger = false) {
    auto* s = go->AddComponent<engine::SphereCollider>();
    s->SetRadius(radius);
    s->SetIsTrigger(trigger);
    return s;
  }
  engine::BoxCollider* Box(engine::GameObject* go, engine::Vector3 size, bool trigger = false) {
    auto* b = go->AddComponent<engine::BoxCollider>();
    b->SetSize(size);
    b->SetIsTrigger(trigger);
    return b;
  }
  // A unit-mass ball with no gravity and no drag unless asked.
  engine::Rigidbody* Ball(const std::string& name, engine::Vector3 position, bool gravity = false) {
    engine::GameObject* go = Object(name, position);
    Sphere(go);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(gravity);
    rb->SetAngularDrag(0);
    return rb;
  }
  // A static floor whose top face is at y = 0.
  engine::GameObject* Ground(int layer = 0) {
    engine::GameObject* go = Object("Ground", {0, -0.5f, 0}, layer);
    Box(go, {40, 1, 40});
    return go;
  }

  engine::World world;
};

}  // namespace test
