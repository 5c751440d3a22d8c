// Levels that hand the player another ship than the one picked: Harbour Trial always sails the
// battleship, the Sub Pens the submarine, and the beach landings (Harbour Sweep, Coastal Guns)
// the battleship only instead of a submarine, which cannot put the robot ashore (Night Raid too; on hard, instead
// of the frigate too); the Flagship on medium and hard instead of a submarine. The machine's hit
// points are those of the ship it sails.
#include <gtest/gtest.h>

#include <string>

#include "LevelFixture.h"
#include "engine/core/GameObject.h"
#include "game/naval/Health.h"

namespace level_test {
namespace {

struct VesselCase {
  int mode, difficulty, level;
  int chosen;  // the ship picked on the ship selection
  int sailed;  // the ship the level puts the machine in
  float hitPoints;
};

class LevelVesselChoice : public LevelFlow, public ::testing::WithParamInterface<VesselCase> {};

TEST_P(LevelVesselChoice, TheLevelSailsItsShip) {
  const VesselCase& c = GetParam();
  Play(c.mode, c.difficulty, c.level, true, c.chosen);
  for (size_t i = 0; i < level().Ships.size(); ++i) {
    engine::GameObject* ship = level().Ships[i].get();
    ASSERT_TRUE(ship);
    EXPECT_EQ(ship->activeSelf(), static_cast<int>(i) + 1 == c.sailed) << "Ship" << i + 1;
  }
  auto* health = level().Ships[0]->transform()->parent()->gameObject()->GetComponent<Health>();
  ASSERT_TRUE(health);
  EXPECT_FLOAT_EQ(health->StartingHealth(), c.hitPoints);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), c.hitPoints);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelVesselChoice,
                         ::testing::Values(VesselCase{1, 0, 1, 5, 1, 150},    // Harbour Trial: the battleship
                                           VesselCase{1, 0, 3, 5, 5, 175},    // an open level keeps the choice
                                           VesselCase{1, 0, 5, 2, 1, 150},    // Harbour Sweep: no submarine ashore
                                           VesselCase{1, 0, 5, 4, 1, 150},
                                           VesselCase{1, 0, 5, 3, 3, 125},    // a surface ship lands itself
                                           VesselCase{2, 2, 6, 4, 1, 150},    // Coastal Guns, hard
                                           VesselCase{2, 0, 6, 5, 5, 175},
                                           VesselCase{2, 1, 6, 3, 3, 125},    // the frigate lands on medium
                                           VesselCase{2, 2, 6, 3, 1, 150},    // but not on hard
                                           VesselCase{2, 1, 7, 4, 1, 150},    // Night Raid ends on a beach
                                           VesselCase{2, 0, 10, 2, 2, 100},   // Flagship: a submarine on easy
                                           VesselCase{2, 1, 10, 4, 1, 150},   // the battleship on medium
                                           VesselCase{2, 2, 10, 2, 1, 150},   // and on hard
                                           VesselCase{2, 2, 10, 3, 3, 125},   // a surface ship sails itself
                                           VesselCase{2, 1, 8, 3, 2, 100}));  // Sub Pens: the submarine

}  // namespace
}  // namespace level_test
