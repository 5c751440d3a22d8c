#pragma once
// A target that flees along a path (its PathFollower) until the player comes close: catching it
// fulfils one objective. Harder difficulties make it faster. With no chaser set, the player's
// machine in its current form gives chase (whichever vessel the player picked).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Chase : public engine::Behaviour {
  NAVAL_COMPONENT(Chase, engine::Behaviour)

 public:
  static constexpr float kCatchDistance = 15;  // world units between target and player

  engine::Ref<engine::GameObject> Player;  // the chaser; unset: the player's current form
  float speedMedium = 0;                   // path speed on medium, world units per second
  float speedHard = 0;                     // path speed on hard; easy keeps the follower's own
  bool isDone = false;                     // caught: counted once

  void Start() override;
  // Closer than kCatchDistance: isDone, Objectives - 1, OnLevelCheck.
  void Update() override;
};
