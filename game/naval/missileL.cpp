#include "game/naval/missileL.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace {
// |cos| of half the angle between two noses that count as the same: about 0.05 degrees.
constexpr float kNoseHeld = 1 - 1e-7f;
}  // namespace

NAVAL_REFLECT(missileL) {
  r.Field("target", &missileL::target)
      .Field("speed", &missileL::speed)
      .Field("collided", &missileL::collided)
      .Field("closeDistance", &missileL::closeDistance);
}

inline engine::Rigidbody* missileL::Body() {
  if (!bodyLooked_) {
    body_ = GetComponentInParent<engine::Rigidbody>();
    bodyLooked_ = true;
  }
  return body_.get();
}

inline bool missileL::Hold(engine::Rigidbody& body, engine::Vector3 velocity) {
  // Within a thousandth of a unit a second: a velocity written again makes the physics take the
  // body up anew at every step, where one left alone coasts.
  const bool held = !((body.velocity() - velocity).sqrMagnitude() > 1e-6f);
  if (!held) body.SetVelocity(velocity);
  return held;
}

inline engine::Vector3 missileL::Course() {
  if (!(direction == courseDirection_ && speed == courseSpeed_ && courseKnown_)) {
    course_ = direction.normalized() * speed;
    courseDirection_ = direction;
    courseSpeed_ = speed;
    courseKnown_ = true;
  }
  return course_;
}

void missileL::Update() {
  if (collided) {  // on its course every frame
    if (engine::Rigidbody* body = Body()) Hold(*body, Course());
    return;
  }
  engine::Transform* t = transform();
  engine::Transform* goal = target.get();
  engine::Rigidbody* body = Body();
  if (!goal) {
    // Nothing to glide to (the target sank, or none was given): fly on as launched.
    collided = true;
    direction = t->forward();
    if (body && body->velocity().sqrMagnitude() > 1e-6f) direction = body->velocity();
    if (body) Hold(*body, Course());
    return;
  }
  // Both poses derived once; only the glide without a body moves this one (then derived again).
  const engine::Vector3 goalPosition = goal->position();
  engine::Vector3 here = t->position();
  engine::Vector3 toGoal = goalPosition - here;
  if (toGoal.sqrMagnitude() < closeDistance * closeDistance) {
    collided = true;
    direction = toGoal;
    if (body) Hold(*body, Course());
    return;
  }
  bool held = false;  // the glide's velocity was already the body's
  if (body && !body->isKinematic()) {
    // A body glides by its velocity (the same straight line, without moving it by hand every frame);
    // near the target it slows to arrive in one step rather than overshoot.
    const float step = engine::Time::fixedDeltaTime();
    held = Hold(*body, engine::Vector3::ClampMagnitude(toGoal.normalized() * speed, toGoal.magnitude() / step));
  } else {
    t->SetPosition(engine::Vector3::MoveTowards(here, goalPosition, speed * engine::Time::deltaTime()));
    here = t->position();
    toGoal = goalPosition - here;
  }
  // Nose on the target, so the model shows where it glides. A nose already there (within about
  // a twentieth of a degree) is left alone: turning a body by hand moves it outside the physics.
  // While the glide is held and the body has not turned, the bearing has moved by less than a
  // hundredth of that since the last look: the nose is not looked at again.
  const engine::Quaternion rotation = t->rotation();
  if (held && noseLooked_ && rotation == noseRotation_) return;
  if (toGoal.sqrMagnitude() > 1e-6f) {
    const engine::Quaternion nose = engine::Quaternion::LookRotation(toGoal, engine::Vector3::up());
    if (std::fabs(engine::Quaternion::Dot(nose, rotation)) < kNoseHeld) t->SetRotation(nose);
  }
  noseRotation_ = t->rotation();
  noseLooked_ = true;
}
