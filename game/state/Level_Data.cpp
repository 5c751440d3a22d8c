/*
 * Ties the keys of a level record to its fields. The key strings are what authored data must
 * match, so renaming one means changing that data too.
 */
#include "game/state/Level_Data.h"

#include "engine/core/ReflectionImpl.h"

void Level_Data::Reflect(engine::Reflector<Level_Data>& r) {
  r.Field("isCityLevel", &Level_Data::isCityLevel)
      .Field("LevelObject", &Level_Data::LevelObject)
      .Field("SpawnPoint", &Level_Data::SpawnPoint)
      .Field("Objective", &Level_Data::Objective)
      .Field("isTimeBased", &Level_Data::isTimeBased)
      .Field("LevelTime", &Level_Data::LevelTime)
      .Field("Instruction", &Level_Data::Instruction)
      .Field("ObjectiveParts", &Level_Data::ObjectiveParts);
}
