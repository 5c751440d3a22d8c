/*
 * Walks an object along its waypoints by spending a distance budget each frame, carrying what is
 * left after one waypoint over to the next. The position is worked out locally and written once,
 * and the facing then follows the frame's net movement.
 */
#include "engine/anim/PathFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"

namespace engine {

NAVAL_REFLECT(PathFollower) {
  r.Field("waypoints", &PathFollower::waypoints)
      .Field("speed", &PathFollower::speed)
      .Field("loop", &PathFollower::loop)
      .Field("faceDirection", &PathFollower::faceDirection)
      .Field("turnSpeed", &PathFollower::turnSpeed)
      .Field("reachDistance", &PathFollower::reachDistance);
  r.Method("Restart", &PathFollower::Restart);
}

void PathFollower::Restart() {
  index_ = 0;
  finished_ = false;
}

void PathFollower::Update() {
  const int count = static_cast<int>(waypoints.size());
  if (finished_ || count == 0 || speed <= 0) return;
  // The waypoint list is public and may have shrunk since the last frame.
  if (index_ >= count) index_ = 0;
  Transform* self = transform();
  Vector3 start = self->position();
  Vector3 pos = start;
  float budget = speed * Time::deltaTime();
  // A fast follower may pass several close waypoints in one frame; each waypoint is visited at most
  // twice per frame so that a route of destroyed or coincident points cannot spin forever.
  for (int guard = 0; guard < 2 * count + 1 && budget > 0; ++guard) {
    Transform* wp = waypoints[index_].get();
    Vector3 to = wp ? wp->position() - pos : Vector3::zero();
    float dist = to.magnitude();
    // Too far to reach this frame: go part of the way. With a speed of 5 and a 0.1 s frame the
    // budget is 0.5, so a waypoint 2 units off is approached by a quarter of the gap.
    if (wp && dist > reachDistance && dist > budget) {
      pos += to * (budget / dist);
      budget = 0;
      break;
    }
    // A destroyed waypoint costs no budget and leaves the position alone; only the index moves on.
    if (wp) {
      pos = wp->position();
      budget -= dist;
    }
    if (index_ + 1 < count) {
      ++index_;
    } else if (loop) {
      index_ = 0;
    } else {
      finished_ = true;
      break;
    }
  }
  self->SetPosition(pos);
  Vector3 moved = pos - start;
  // Without real movement there is no direction to look along, so the rotation is kept.
  if (faceDirection && moved.sqrMagnitude() > 1e-12f) {
    Quaternion want = Quaternion::LookRotation(moved);
    float t = turnSpeed <= 0 ? 1 : turnSpeed * Time::deltaTime();
    self->SetRotation(Quaternion::Slerp(self->rotation(), want, t));
  }
}

}  // namespace engine
