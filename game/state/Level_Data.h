#pragma once
// One level's record in the level scene, authored per level.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/state/ObjectivePart.h"

struct Level_Data {
  // Mode 1: the level plays in the city variant of the scene.
  bool isCityLevel = false;
  // The object holding the level's own content; only the current level's object is active.
  engine::Ref<engine::GameObject> LevelObject;
  // World position and rotation where the player starts.
  engine::Ref<engine::Transform> SpawnPoint;
  // Number of objectives to fulfil.
  int Objective = 0;
  // The level has a countdown of LevelTime.
  bool isTimeBased = false;
  // Time limit, whole seconds.
  float LevelTime = 0;
  // Text shown before the level starts.
  std::string Instruction;
  // The kinds of its objectives in the level's own words, for the HUD's count (none: the count
  // says "OBJECTIVES").
  std::vector<ObjectivePart> ObjectiveParts;

  static void Reflect(engine::Reflector<Level_Data>& r);
};
