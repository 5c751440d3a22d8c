#include "NavalFixtures.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/state/LevelManager.h"

namespace test {

std::vector<std::string>& Deaths() {
  static std::vector<std::string> d;
  return d;
}

NAVAL_REFLECT(KillRecorder) {}
NAVAL_REFLECT(Listener) {}

LevelManager* MakeRunningLevel(engine::World& world, int objectives) {
  // A fresh world is a fresh launch: the level uses the scene's own start values.
  engine::PlayerPrefs::SetLocation(std::string(engine::PlayerPrefsStore::kInMemory));
  // Asleep while its records are filled in, as the scene reader builds it.
  engine::GameObject* go = engine::GameObject::Create("LevelManager");
  go->SetActive(false);
  auto* level = go->AddComponent<LevelManager>();
  Level_Data record;
  record.Objective = objectives;
  record.LevelObject = engine::GameObject::Create("Level1");
  level->LevelsMode1 = {record};
  go->SetActive(true);
  world.Step(1.0f / 60);  // Start: the instruction freezes the level
  level->HideInstruction();
  return level;
}

}  // namespace test
