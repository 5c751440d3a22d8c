#pragma once
// Moves its object along a route of waypoints at a steady speed (a chased target, a patrol boat).
//
// Scene keys and defaults:
//   "waypoints": list of transforms, visited in order (empty: stands still)
//   "speed": world units per second of game time (5)
//   "loop": after the last waypoint go on to the first (true); otherwise stop at the last
//   "faceDirection": turn to look along the way it moves (true)
//   "turnSpeed": how fast it turns toward the way, per second, 0 = at once (5)
//   "reachDistance": how close counts as having reached a waypoint, world units (0.1)
// Waypoints destroyed meanwhile are skipped.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class PathFollower final : public Behaviour {
  NAVAL_COMPONENT(PathFollower, Behaviour)

 public:
  std::vector<Ref<Transform>> waypoints;
  float speed = 5;
  bool loop = true;
  bool faceDirection = true;
  float turnSpeed = 5;
  float reachDistance = 0.1f;

  int currentIndex() const { return index_; }  // the waypoint it heads for
  bool finished() const { return finished_; }  // reached the last waypoint of a route without loop
  // Back to the first waypoint (position unchanged).
  void Restart();

  void Update() override;

 private:
  int index_ = 0;
  bool finished_ = false;
};

}  // namespace engine
