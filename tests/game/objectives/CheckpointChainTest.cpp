// The chain of checkpoints that shows one at a time: sound, map marker, reveal, count, and the
// last link completing the level. Vessels sail through real trigger boxes.
#include "ObjectiveFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/physics/Collider.h"
#include "engine/ui/MiniMap.h"
#include "engine/ui/MiniMapItem.h"
#include "game/state/checkPoint.h"

using namespace engine;
using objective_test::ObjectiveLevel;

namespace {
using Chain = ObjectiveLevel;
}

// Sails a tagged vessel through trigger boxes and checks, after each leg, which checkpoint is
// gone, which is awake and how many objectives remain. Each link points to the next through
// NextCheckpoint; the one without a next link ends the level. SailTo steps the world, so the
// results can be read as soon as it returns, except the end panel, which gets one more frame.
TEST_F(Chain, ChainOfCheckpointsShowsOneAtATimeAndTheLastCompletesTheLevel) {
  Begin(5);
  auto* sound = GameObject::Create("TriggerSound")->AddComponent<AudioSource>();
  sound->playOnAwake = false;
  sound->clip = Assets::Load<AudioClip>("jingle_win");  // long enough to still play
  level->triggerAudio = sound;
  auto* map = GameObject::Create("MiniMap")->AddComponent<MiniMap>();

  checkPoint* chain[3];
  // A Ref reads as false once its object is destroyed, which the checks below rely on; the raw
  // pointers in chain cannot tell.
  Ref<GameObject> objects[3];
  for (int i = 0; i < 3; ++i) {
    chain[i] = Zone<checkPoint>("CheckPoint" + std::to_string(i + 1), Vector3(0, 0, 20.0f * (i + 1)));
    objects[i] = chain[i]->gameObject();
    objects[i]->AddComponent<MiniMapItem>()->map = map;
    if (i > 0) {
      objects[i]->SetActive(false);
      chain[i - 1]->NextCheckpoint = objects[i].get();
    }
  }
  Frames(1);
  ASSERT_TRUE(map->HasMarker(objects[0].get()));
  GameObject* sub = Vessel("Submarine", Vector3(0, 0, 0));

  // Boxes reach 2 units each way, so z = 30 is past the first (18 to 22) and short of the second
  // (38 to 42).
  SailTo(sub, Vector3(0, 0, 30));
  EXPECT_FALSE(objects[0]);
  EXPECT_TRUE(objects[1]->activeSelf());
  EXPECT_FALSE(objects[2]->activeSelf());
  EXPECT_EQ(level->Objectives, 4);
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_EQ(map->markers().size(), 1u) << "only the revealed checkpoint is on the map";

  SailTo(sub, Vector3(0, 0, 50));
  EXPECT_EQ(level->Objectives, 3);
  EXPECT_FALSE(level->ended());

  SailTo(sub, Vector3(0, 0, 70));
  EXPECT_FALSE(objects[2]);
  EXPECT_EQ(level->Objectives, 0) << "the last checkpoint completes whatever the count";
  EXPECT_TRUE(level->ended());
  Frames(1);
  EXPECT_TRUE(CompletePanel());
}

TEST_F(Chain, ChainedCheckpointCountsOnceForAVesselOfSeveralColliders) {
  Begin(3);
  checkPoint* first = Zone<checkPoint>("CheckPoint1", Vector3(0, 0, 20));
  GameObject* next = GameObject::Create("CheckPoint2");
  next->SetActive(false);
  first->NextCheckpoint = next;
  GameObject* sub = Vessel("Submarine", Vector3(0, 0, 0));
  GameObject* beam = GameObject::Create("starboard");
  beam->SetTag("Submarine");
  beam->transform()->SetParent(sub->transform(), false);
  beam->transform()->SetLocalPosition(Vector3(1.5f, 0, 0));  // abreast: enters in the same step
  beam->AddComponent<SphereCollider>()->radius = 1;
  SailTo(sub, Vector3(0, 0, 40));
  // Beam and hull both touch the box; counting each would leave 3 - 2 = 1.
  EXPECT_EQ(level->Objectives, 2);
  EXPECT_TRUE(next->activeSelf());
}
