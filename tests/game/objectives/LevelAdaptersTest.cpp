// Components that fit the level to the chosen difficulty or level number.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/state/GameManager.h"
#include "game/state/ManagePoint.h"

using namespace engine;

TEST(DifficultyPoints, EachDifficultyWakesItsOwnSetAndOnlyEasyPlaysTheCutscene) {
  struct Case {
    int difficulty;
    bool cutscene, simple, medium, hard;
  };
  const Case cases[] = {
      {0, true, true, false, false},
      {1, false, false, true, false},
      {2, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
    World world;
    GameManager::Instance().DifficultyLevel = c.difficulty;
    auto* points = GameObject::Create("ManagePoint")->AddComponent<ManagePoint>();
    GameObject* sets[4];
    const char* names[4] = {"Cutscene", "PointSimple", "PointMedium", "PointHard"};
    for (int i = 0; i < 4; ++i) {
      sets[i] = GameObject::Create(names[i]);
      sets[i]->SetActive(false);
    }
    points->cutscene = sets[0];
    points->PointSimple = sets[1];
    points->PointMedium = sets[2];
    points->PointHard = sets[3];
    world.Step(1.0f / 60);
    EXPECT_EQ(sets[0]->activeSelf(), c.cutscene);
    EXPECT_EQ(sets[1]->activeSelf(), c.simple);
    EXPECT_EQ(sets[2]->activeSelf(), c.medium);
    EXPECT_EQ(sets[3]->activeSelf(), c.hard);
  }
  GameManager::Instance().DifficultyLevel = 0;
}
