/*
 * Steers its object from two input axes. Start makes this vessel the target of the mini map and
 * the camera, each only if present; FixedUpdate then turns it and moves it along the new heading.
 */
#include "game/state/StandInVessel.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/MiniMap.h"
#include "game/transformer/CameraManager.h"

NAVAL_REFLECT(StandInVessel) {
  r.Field("speed", &StandInVessel::speed)
      .Field("turnSpeed", &StandInVessel::turnSpeed)
      .Field("miniMap", &StandInVessel::miniMap)
      .Field("cameraState", &StandInVessel::cameraState);
}

void StandInVessel::Start() {
  if (engine::MiniMap* map = miniMap.get()) map->SetTarget(gameObject());
  if (CameraManager* camera = CameraManager::singelton()) {
    camera->SnapTo(transform());
    if (!cameraState.empty()) camera->ChangeState(cameraState);
  }
}

void StandInVessel::FixedUpdate() {
  const float dt = engine::Time::deltaTime();
  const float throttle = engine::Input::GetAxis("Vertical");
  const float rudder = engine::Input::GetAxis("Horizontal");
  engine::Transform* t = transform();
  // The turn stands on the left of the product, so it is about the world's up axis even when the
  // vessel is tilted. Full rudder at 90 degrees per second turns it 1.8 degrees in a 0.02 second
  // step.
  const engine::Quaternion heading = engine::Quaternion::AngleAxis(rudder * turnSpeed * dt, engine::Vector3::up()) *
                                     t->rotation();
  // Moves along the new heading, so a turn counts in the same step. Full throttle at speed 20
  // covers 0.4 units in 0.02 seconds; a negative throttle backs up.
  const engine::Vector3 position = t->position() + heading * engine::Vector3::forward() * (throttle * speed * dt);
  if (auto* body = GetComponent<engine::Rigidbody>()) {
    body->MoveRotation(heading);
    body->MovePosition(position);
  } else {
    t->SetRotation(heading);
    t->SetPosition(position);
  }
}
