#pragma once
// Glides straight toward its target at `speed`; within closeDistance it commits to the direction
// it had and flies on that way for good (through the body's velocity).
//
// Scene keys: target (transform; a launcher fills it when unset; none: the missile keeps the
// course it was launched on), speed [15] (units/s), closeDistance [1] (units).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

class missileL : public engine::Behaviour {
  NAVAL_COMPONENT(missileL, engine::Behaviour)

 public:
  engine::Vector3 direction;
  engine::Ref<engine::Transform> target;
  float speed = 15;
  bool collided = false;
  float closeDistance = 1;

  void Update() override;

 private:
  // The three helpers of every frame's Update, inline in it (a missile's frame is mostly these).
  engine::Rigidbody* Body();
  // Gives the body `velocity` unless it already has it (near enough); true when it had.
  static bool Hold(engine::Rigidbody& body, engine::Vector3 velocity);
  // direction.normalized() * speed, worked out again only when either changes: every committed
  // missile asks for it every frame.
  engine::Vector3 Course();
  engine::Ref<engine::Rigidbody> body_;  // the nearest body on this object or above, once found
  bool bodyLooked_ = false;
  engine::Vector3 course_, courseDirection_;
  float courseSpeed_ = 0;
  bool courseKnown_ = false;
  engine::Quaternion noseRotation_;  // the pose the nose was last looked at in
  bool noseLooked_ = false;
};
