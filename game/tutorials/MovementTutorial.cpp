/*
 * Adds up frame time while the player steers right or ahead, and finishes at the goal.
 */
#include "game/tutorials/MovementTutorial.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

NAVAL_REFLECT(MovementTutorial) {
  r.Field("movementTime", &MovementTutorial::movementTime).Field("timer", &MovementTutorial::timer);
}

void MovementTutorial::CheckIfHappening() {
  // Steering both ways at once still adds the frame only once.
  if (engine::Input::GetAxis("Horizontal") > 0 || engine::Input::GetAxis("Vertical") > 0)
    timer += engine::Time::deltaTime();
  if (timer >= movementTime) Done();
}
