/*
 * Builds the follow-camera tests' level from plain objects: a body that turns axis input into
 * movement, and a four-level chain of transforms ending in a camera. The rig's follower component
 * is not added here; the BuildCameraScene template puts it on the root and points it at the body.
 * The tests construct their World before building.
 */
#include "CameraFixture.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

NAVAL_REFLECT_NAMED(camtest::InputDrivenBody, "camtest.InputDrivenBody", camtest_InputDrivenBody) {
  r.Field("speed", &camtest::InputDrivenBody::speed);
}

namespace camtest {

void InputDrivenBody::FixedUpdate() {
  // Nothing normalises the diagonal: at speed 4 and a 0.02 s step, full stick on both axes moves
  // 0.08 along each.
  const engine::Vector3 move{engine::Input::GetAxis("Horizontal"), 0, engine::Input::GetAxis("Vertical")};
  // World space keeps the body's own rotation from steering it.
  transform()->Translate(move * (speed * engine::Time::deltaTime()), engine::Space::World);
}

RigObjects BuildRigObjects() {
  RigObjects rig;
  rig.body = engine::GameObject::Create("Body");
  rig.body->AddComponent<InputDrivenBody>();

  rig.root = engine::GameObject::Create("Camera Rig");
  engine::GameObject* pivot = engine::GameObject::Create("Pivot");
  engine::GameObject* holder = engine::GameObject::Create("Camera Holder");
  engine::GameObject* view = engine::GameObject::Create("Main Camera");
  pivot->transform()->SetParent(rig.root->transform(), false);
  holder->transform()->SetParent(pivot->transform(), false);
  view->transform()->SetParent(holder->transform(), false);
  holder->transform()->SetLocalPosition({0, 0, kAuthoredZ});
  view->SetTag("MainCamera");
  rig.view = view->AddComponent<engine::Camera>();
  rig.view->fieldOfView = kAuthoredFov;
  rig.pivot = pivot->transform();
  rig.holder = holder->transform();
  return rig;
}

CameraState State(std::string id, float fov, float cameraZ, engine::Vector3 pivotPosition, float minAngle,
                  float maxAngle) {
  CameraState s;
  s.id = std::move(id);
  s.cameraFov = fov;
  s.cameraZ = cameraZ;
  s.pivotPosition = pivotPosition;
  s.minAngle = minAngle;
  s.maxAngle = maxAngle;
  return s;
}

}  // namespace camtest
