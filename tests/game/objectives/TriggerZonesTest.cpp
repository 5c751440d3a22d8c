// Trigger volumes that turn what happens in the sea into the level's terms: checkpoints fulfil
// objectives, guarded and forbidden zones lose the level. Vessels sail through real trigger boxes.
#include "ObjectiveFixture.h"
#include "engine/core/Lifetime.h"
#include "engine/physics/Collider.h"
#include "game/state/Checkpoints.h"
#include "game/state/EnemyWin.h"
#include "game/state/GameManager.h"
#include "game/state/gameover.h"

using namespace engine;
using objective_test::ObjectiveLevel;

namespace {
using Triggers = ObjectiveLevel;
}

// Each test opens a level with Begin, places trigger zones and sails tagged vessels with SailTo,
// which runs physics frames on the way. It then reads the objective count, the GameManager status
// or the end panels. The tag decides who sets off a zone: Submarine for checkpoints and forbidden
// zones, Enemy for the guarded one. The end panels follow a frame after the level ends, hence the
// extra Frames(1) before they are read.
TEST_F(Triggers, SubmarinePassingTwoCheckpointsCompletesTheLevel) {
  Begin(2);
  // Kept as a Ref because passing the checkpoint destroys it, and the Ref then reads as false.
  Ref<GameObject> first = Zone<Checkpoints>("Checkpoint1", Vector3(0, 0, 20))->gameObject();
  Ref<GameObject> second = Zone<Checkpoints>("Checkpoint2", Vector3(0, 0, 40))->gameObject();
  GameObject* sub = Vessel("Submarine", Vector3(0, 0, 0));

  SailTo(sub, Vector3(0, 0, 30));
  EXPECT_EQ(level->Objectives, 1);
  EXPECT_FALSE(first) << "a passed checkpoint goes away";
  EXPECT_FALSE(level->ended());

  SailTo(sub, Vector3(0, 0, 50));
  EXPECT_FALSE(second);
  EXPECT_EQ(level->Objectives, 0);
  EXPECT_TRUE(level->ended());
  Frames(1);
  EXPECT_TRUE(CompletePanel());
}

TEST_F(Triggers, CheckpointCountsOnceForAVesselOfSeveralColliders) {
  // Three objectives for three colliders: counting each would bring the count to 0 instead of 2.
  Begin(3);
  Ref<GameObject> checkpoint = Zone<Checkpoints>("Checkpoint", Vector3(0, 0, 20))->gameObject();
  GameObject* sub = Vessel("Submarine", Vector3(0, 0, 0));
  // Port and starboard: two more tagged colliders of the same body, abreast, so that all three
  // enter in the same step.
  for (float x : {1.5f, -1.5f}) {
    GameObject* part = GameObject::Create("hullPart");
    part->SetTag("Submarine");
    part->transform()->SetParent(sub->transform(), false);
    part->transform()->SetLocalPosition(Vector3(x, 0, 0));
    part->AddComponent<SphereCollider>()->radius = 1;
  }
  SailTo(sub, Vector3(0, 0, 40));
  EXPECT_EQ(level->Objectives, 2);
  EXPECT_FALSE(checkpoint);
}

TEST_F(Triggers, OtherVesselsPassCheckpointsUnnoticed) {
  Begin(1);
  Ref<GameObject> checkpoint = Zone<Checkpoints>("Checkpoint", Vector3(0, 0, 20))->gameObject();
  GameObject* enemy = Vessel("Enemy", Vector3(0, 0, 0));
  GameObject* robot = Vessel("Player", Vector3(5, 0, 0));
  SailTo(enemy, Vector3(0, 0, 40));
  SailTo(robot, Vector3(5, 0, 40));
  EXPECT_TRUE(checkpoint);
  EXPECT_EQ(level->Objectives, 1);
}

TEST_F(Triggers, EnemyReachingTheGuardedZoneLosesTheLevel) {
  Begin(2);
  Zone<EnemyWin>("Harbour", Vector3(0, 0, 20));
  GameObject* sub = Vessel("Submarine", Vector3(-5, 0, 0));
  // Starts 5 units to the side but still ends in the middle of the zone, so its tag alone spares
  // the level.
  SailTo(sub, Vector3(0, 0, 20));  // the player may sail there
  EXPECT_FALSE(GameManager::Instance().IsLost());

  GameObject* enemy = Vessel("Enemy", Vector3(0, 0, 0));
  SailTo(enemy, Vector3(0, 0, 20));
  EXPECT_EQ(GameManager::Instance().GameStatus, "Loose");
  EXPECT_TRUE(level->ended());
  Frames(1);
  EXPECT_TRUE(FailedPanel());
  EXPECT_FALSE(CompletePanel());
}

TEST_F(Triggers, SubmarineEnteringTheForbiddenZoneLosesTheLevel) {
  Begin(1);
  Zone<gameover>("Minefield", Vector3(0, 0, 20));
  // Starts beside the box: its sphere reaches in to x = 4 and the box ends at x = 2, so it enters
  // during the trip.
  GameObject* enemy = Vessel("Enemy", Vector3(5, 0, 20));
  SailTo(enemy, Vector3(0, 0, 20));
  EXPECT_FALSE(GameManager::Instance().IsLost());

  GameObject* sub = Vessel("Submarine", Vector3(0, 0, 0));
  SailTo(sub, Vector3(0, 0, 20));
  EXPECT_EQ(GameManager::Instance().GameStatus, "Loose");
  Frames(1);
  EXPECT_TRUE(FailedPanel());
}

TEST_F(Triggers, CheckpointAfterALossStillShowsTheFailurePanel) {
  Begin(1);
  Zone<Checkpoints>("Checkpoint", Vector3(0, 0, 10));
  GameObject* sub = Vessel("Submarine", Vector3(0, 0, 0));
  GameManager::Instance().GameStatus = GameManager::Loose;  // lost elsewhere, not yet checked
  SailTo(sub, Vector3(0, 0, 12), 6);
  EXPECT_EQ(level->Objectives, 0);
  Frames(1);
  // The count is 0 and the status is lost at the same time; the loss takes precedence.
  EXPECT_TRUE(FailedPanel());
  EXPECT_FALSE(CompletePanel());
}
