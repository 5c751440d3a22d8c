#include "game/naval/HarbourCraft.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"

using engine::Vector3;

NAVAL_REFLECT(HarbourCraft) {
  r.Field("topSpeed", &HarbourCraft::topSpeed)
      .Field("acceleration", &HarbourCraft::acceleration)
      .Field("asternShare", &HarbourCraft::asternShare)
      .Field("turnRate", &HarbourCraft::turnRate)
      .Field("throttleResponse", &HarbourCraft::throttleResponse)
      .Field("engineSound", &HarbourCraft::engineSound);
}

namespace {
// Of the sideways slip, the share the hull's keel takes off each second (a craft does not skid).
constexpr float kKeelGrip = 3.0f;
// The engine's pitch at rest and at full throttle.
constexpr float kIdlePitch = 0.8f;
constexpr float kFullPitch = 1.5f;
}  // namespace

engine::Rigidbody* HarbourCraft::body() {
  if (engine::Rigidbody* b = body_.get()) return b;
  engine::Rigidbody* b = GetComponent<engine::Rigidbody>();
  body_ = b;
  return b;
}

float HarbourCraft::Speed() const {
  const engine::Rigidbody* b = body_.get();
  if (!b) return 0;
  return Vector3::Dot(b->velocity(), transform()->forward());
}

void HarbourCraft::Update() {
  wantThrottle_ = engine::Mathf::Clamp(engine::Input::GetAxis("Vertical"), -1.0f, 1.0f);
  wantHelm_ = engine::Mathf::Clamp(engine::Input::GetAxis("Horizontal"), -1.0f, 1.0f);
  if (engine::AudioSource* hum = engineSound.get())
    hum->pitch = kIdlePitch + (kFullPitch - kIdlePitch) * std::fabs(throttle_);
}

void HarbourCraft::FixedUpdate() {
  engine::Rigidbody* hull = body();
  if (!hull) return;
  const float dt = engine::Time::deltaTime();
  if (dt <= 0) return;
  const float blend = throttleResponse > 0 ? engine::Mathf::Clamp01(dt / throttleResponse) : 1.0f;
  throttle_ += (wantThrottle_ - throttle_) * blend;
  helm_ += (wantHelm_ - helm_) * blend;

  const engine::Quaternion heading = transform()->rotation();
  Vector3 forward = heading * Vector3::forward();
  forward.y = 0;
  if (forward.sqrMagnitude() < 1e-6f) return;  // standing on end: nothing to steer by
  forward = forward.normalized();
  const Vector3 right = Vector3::Cross(Vector3::up(), forward);

  // Speed along the keel eases toward the throttle's; the keel takes off most of the slip.
  const Vector3 velocity = hull->velocity();
  const float along = Vector3::Dot(velocity, forward);
  const float side = Vector3::Dot(velocity, right);
  const float want = throttle_ * topSpeed * (throttle_ < 0 ? asternShare : 1.0f);
  const float step = engine::Mathf::Clamp(want - along, -acceleration * dt, acceleration * dt);
  const float grip = -side * engine::Mathf::Clamp01(kKeelGrip * dt);
  if (step != 0 || grip != 0) hull->AddForce(forward * step + right * grip, engine::ForceMode::VelocityChange);

  // The helm turns the craft in proportion to its way (and the other way round going astern).
  const float way = topSpeed > 0 ? engine::Mathf::Clamp(along / topSpeed, -1.0f, 1.0f) : 0.0f;
  const float yaw = turnRate * engine::Mathf::Deg2Rad * helm_ * way;
  const Vector3 spin = hull->angularVelocity();
  const float change = yaw - spin.y;
  if (std::fabs(change) > 1e-5f) hull->SetAngularVelocity(Vector3(spin.x, yaw, spin.z));
}
