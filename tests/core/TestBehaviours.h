#pragma once
// Small behaviours that record what the engine calls on them, for the core tests.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace test {

// Every lifecycle call as "name.Call", in order.
std::vector<std::string>& Journal();

class Recorder : public engine::Behaviour {
  NAVAL_COMPONENT(Recorder, engine::Behaviour)

 public:
  std::string label = "r";
  int updates = 0;
  int fixedUpdates = 0;
  engine::Ref<engine::GameObject> other;
  engine::Ref<Recorder> peer;
  std::vector<engine::Ref<engine::Transform>> points;

  void Awake() override { Journal().push_back(label + ".Awake"); }
  void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
  void Start() override { Journal().push_back(label + ".Start"); }
  void FixedUpdate() override { ++fixedUpdates; }
  void Update() override { ++updates; }
  void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }

  int calls = 0;
  int lastArg = 0;
  void Ping() { ++calls; }
  void PingWith(int n) {
    ++calls;
    lastArg = n;
  }
};

// Overrides nothing per frame: it must never be called per frame.
class Idle : public engine::Behaviour {
  NAVAL_COMPONENT(Idle, engine::Behaviour)
};

// A contract that components take on beside their component base (as hit points are).
class Damageable {
 public:
  virtual ~Damageable() = default;
  virtual int hitPoints() const = 0;
};

class Hull : public engine::Behaviour, public Damageable {
  NAVAL_COMPONENT(Hull, engine::Behaviour)

 public:
  int hitPoints() const override { return 3; }
};

// A subclass that does not declare itself: its run-time description is Recorder's.
class Turret : public Recorder {};

}  // namespace test
