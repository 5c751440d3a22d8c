#pragma once
// Small components with one field of every kind the reflection supports, for the loader tests.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Tags.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace iotest {

// Every Awake as "label.Awake", to show that nothing of a scene wakes before all of it exists.
std::vector<std::string>& Journal();

struct Clip : engine::Asset {
  static const char* AssetTypeName() { return "TestClip"; }
};

struct Reward {
  int coins = 0;
  std::string id;
  engine::Ref<engine::GameObject> marker;
  static void Reflect(engine::Reflector<Reward>& r);
};

// A damage contract, reached through a reference to an interface.
class IDamageTaker {
 public:
  virtual ~IDamageTaker() = default;
  virtual void Hit(float amount) = 0;
};

class Hull : public engine::Behaviour, public IDamageTaker {
  NAVAL_COMPONENT(Hull, engine::Behaviour)

 public:
  enum class Kind { Boat = 0, Submarine = 1 };

  std::string label = "hull";
  float maxHealth = 100;
  int lives = 3;
  bool armoured = false;
  Kind kind = Kind::Boat;
  engine::Vector3 offset;
  engine::Quaternion aim;
  engine::Color tint;
  engine::LayerMask hitMask;
  std::vector<float> speeds;
  std::vector<Reward> rewards;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Hull> ally;
  engine::Ref<engine::Transform> muzzle;
  std::vector<engine::Ref<engine::Transform>> waypoints;
  std::shared_ptr<Clip> clip;

  bool allySetAtAwake = false;
  void Awake() override {
    allySetAtAwake = static_cast<bool>(ally);
    Journal().push_back(label + ".Awake");
  }
  void Hit(float amount) override { maxHealth -= amount; }
};

class Gun : public engine::Behaviour {
  NAVAL_COMPONENT(Gun, engine::Behaviour)

 public:
  float fireRate = 1;  // shots per second
  engine::Ref<Hull> owner;
  engine::Ref<engine::GameObject> prefab;  // a template, copied on each shot
  engine::Ref<IDamageTaker> victim;
};

// No fields and no contract: a target of the wrong kind.
class Crate : public engine::Behaviour {
  NAVAL_COMPONENT(Crate, engine::Behaviour)
};

// Cannot be added on its own.
class Weapon : public engine::Behaviour {
  NAVAL_COMPONENT(Weapon, engine::Behaviour)

 public:
  virtual void Fire() = 0;
};

}  // namespace iotest
