#pragma once
// One kind of objective of a level, in the level's own words, for the HUD's count: "BUOYS" 5, or
// "RAIDERS" 3 done by sinking them. A level lists its kinds in the order it is meant to be played.
#include <string>

#include "engine/core/TypeInfo.h"

struct ObjectivePart {
  std::string name;    // shown with what is left of it: "BUOYS 3/5"
  int count = 0;       // how many of the level's objectives are of this kind
  bool sunk = false;   // done by sinking enemy ships ("EnemyKilled"); otherwise by anything else
  std::string notice;  // shown for a moment as one is done: "BUOY PASSED"

  static void Reflect(engine::Reflector<ObjectivePart>& r);
};
