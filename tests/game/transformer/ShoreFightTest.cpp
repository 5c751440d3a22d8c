// The robot's fight on the shore in the real scene (assets/scenes/ShoreAssault.json), as a player
// meets it: a click fires without aiming first, the laser and the shots go to the crosshair, hits
// taken and given show on the screen, and at easy the enemies hit softer and the sight is drawn
// onto a rifleman near the crosshair.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/io/SceneLoader.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "game/naval/Health.h"
#include "game/state/AllRef.h"
#include "game/state/GameManager.h"
#include "game/state/Preferences.h"
#include "game/transformer/CameraManager.h"
#include "game/transformer/Character.h"
#include "game/transformer/GunScript.h"
#include "game/transformer/HitFeedback.h"
#include "game/transformer/LandAimAssist.h"
#include "game/transformer/LandDamage.h"
#include "game/transformer/Patrol.h"
#include "game/transformer/mtp/InputHadler.h"
#include "game/transformer/mtp/RunTimeWeapons.h"
#include "game/transformer/mtp/StatesManager.h"
#include "game/transformer/mtp/WeaponHook.h"
#include "tests/support/TempDir.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Seconds() rounds to whole frames of this length: 3.1 s become 93 frames and 2 s become 60.
constexpr float kFrame = 1.0f / 30;
// Height of the ground where the tests put the robot and the riflemen. It has to agree with the
// scene, as the positions below are built from it.
constexpr float kPlateau = 6.9f;

// Each test starts the real scene anew, goes through the play button and the transformation, and
// gets the robot with its parts in the pointers below. They point into the scene, so they hold
// only as long as it is loaded.
class ShoreFight : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store is moved into the temporary folder before the reset, so that the reset and the
    // progress made in a test land there.
    engine::PlayerPrefs::SetLocation(dir.File("progress.db"));
    Preferences::Instance().Reset();
    engine::Log::SetQuiet(true);
    engine::SceneManager::ClearRegistry();
    engine::Assets::SetRoot(NAVAL_ASSETS_DIR);
    engine::SceneManager::Register("ShoreAssault", 4, [](engine::Scene& scene) {
      return engine::World::Current().GetSystem<engine::SceneLoader>().LoadScene("ShoreAssault", scene);
    });
    // The GameManager outlives a single test, so what an earlier level left in its status has to
    // go before the scene loads.
    GameManager::Instance().GameStatus.clear();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a scene
    // that didn't load.
    ASSERT_TRUE(world.LoadSceneNow("ShoreAssault"));
    Frames(1);
    GameObject::Find("Canvas/InstructionPanel/PlayButton")->GetComponent<engine::Button>()->Press();
    Seconds(3.1f);
    machine = Character::Instance();
    ASSERT_NE(machine, nullptr);
    machine->ChangeToTransfomer();
    // The limit of 200 frames, about 6.7 seconds, keeps a transformation that never ends from
    // hanging the run.
    for (int i = 0; i < 200 && machine->transforming(); ++i) Frames(1);
    robot = machine->controllers[1].get();
    ASSERT_TRUE(robot->activeInHierarchy());
    states = robot->GetComponent<MTP::StatesManager>();
    input = robot->GetComponent<MTP::InputHadler>();
  }
  void TearDown() override {
    engine::SceneManager::ClearRegistry();
    // Closed here because TearDown runs before the members are destroyed, dir among them: the
    // database is let go before its folder goes.
    engine::PlayerPrefs::Close();
    engine::Log::SetQuiet(false);
  }
  void Frames(int n) { world.Run(n, kFrame); }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  // The robot on the plateau at (x, z), the view looking along `heading` (degrees, 0 = north).
  void StandAt(float x, float z, float heading) {
    // Placed 0.05 above the ground so that the body settles onto it instead of starting inside it.
    robot->transform()->SetPositionAndRotation({x, kPlateau + 0.05f, z}, engine::Quaternion::Euler(0, heading, 0));
    CameraManager* camera = CameraManager::singelton();
    // The angles are set before the snap, and the ten frames after it give the body and the point
    // aimed at time to follow the new view.
    camera->lookAngle = heading;
    camera->tiltAngle = 3;
    camera->SnapTo(robot->transform());
    Frames(10);
  }
  // Every rifleman but `keep` out of the way (far off on the plateau's back), so that one shot at a
  // time is looked at.
  Patrol* OnlySoldier(const char* keep) {
    // With a name that no rifleman has, such as "", all of them are switched off and the result is
    // null.
    Patrol* kept = nullptr;
    for (Patrol* p : engine::FindObjectsOfType<Patrol>()) {
      if (p->gameObject()->name == keep) kept = p;
      else p->gameObject()->SetActive(false);
    }
    // The two guns of the garrison would fire into the test as well. One that isn't found is
    // passed over.
    for (const char* gun : {"GunWest", "GunEast"})
      if (GameObject* g = GameObject::Find(std::string("Levels/Mode2/Level1/Garrison/") + gun)) g->SetActive(false);
    return kept;
  }
  // Needs a weapon in hand, as curWeapon is dereferenced unchecked. It is looked up anew at each
  // call, so it follows a change of weapon.
  MTP::RunTimeWeapons& gun() { return *states->weaponManager.curWeapon; }
  // The centre of the first solid collider. Triggers are passed over because their bounds describe
  // a zone, not the body. Without a solid collider the object's own position has to do.
  static Vector3 MiddleOf(const GameObject* go) {
    for (const engine::Collider* c : go->GetComponentsInChildren<engine::Collider>())
      if (!c->isTrigger()) return c->bounds().center;
    return go->transform()->position();
  }

  test_support::TempDir dir;
  engine::World world;
  Character* machine = nullptr;
  GameObject* robot = nullptr;
  MTP::StatesManager* states = nullptr;
  MTP::InputHadler* input = nullptr;
};

TEST_F(ShoreFight, AClickFiresFromTheHipAndTheAimDropsAgainAfterwards) {
  OnlySoldier("");
  StandAt(0, 50, 0);
  ASSERT_FALSE(input->aimInput);
  const int ammo = gun().curAmmo;
  engine::ScriptedInput in;
  in.PressButton("Fire1");
  Frames(1);
  // The button is down for exactly one frame, as in a quick click, and the shot is looked for two
  // frames later.
  in.ReleaseButton("Fire1");
  Frames(2);
  EXPECT_LT(gun().curAmmo, ammo) << "one click, one shot";
  EXPECT_TRUE(input->aimInput) << "the click raised the aim";
  Seconds(2);
  EXPECT_FALSE(input->aimInput) << "and it drops once the trigger has rested";

  // The player's own aim (Fire2) stays up however the trigger goes.
  in.PressButton("Fire2");
  Frames(1);
  in.ReleaseButton("Fire2");
  in.PressButton("Fire1");
  Frames(1);
  in.ReleaseButton("Fire1");
  Seconds(2);
  EXPECT_TRUE(input->aimInput);
}

TEST_F(ShoreFight, TheLaserAndTheShotsGoToTheCrosshair) {
  GameManager::Instance().DifficultyLevel = 2;  // no aim assist: the crosshair alone
  OnlySoldier("");
  StandAt(0, 50, 0);
  input->MyInputAim();
  input->ChangeCameraState();
  // Gives the camera time to reach its aiming view before the crosshair's point is read.
  Frames(20);
  MTP::WeaponHook* hook = gun().wHook.get();
  engine::LineRenderer* laser = hook->laserLine.get();
  ASSERT_TRUE(laser->enabled());
  // Read with no frame run in between, so this point and the laser's ends belong to the same
  // moment.
  const Vector3 aim = states->inp.aimPosition;
  EXPECT_LT(Vector3::Distance(laser->GetPosition(1), aim), 0.05f) << "the laser ends where the crosshair is";
  EXPECT_LT(Vector3::Distance(laser->GetPosition(0), hook->Muzzle()->position()), 0.05f);
  // Far beyond the old 30-unit line: the plateau's back, some 60 units off.
  EXPECT_GT(Vector3::Distance(laser->GetPosition(0), aim), 35.0f);
  // A shot along the line to the crosshair, not along the barrel.
  const Vector3 d = hook->DirectionTo(aim);
  // The dot product of two unit vectors is the cosine of the angle between them; 1e-4 below 1
  // allows about 0.8 degrees.
  EXPECT_NEAR(Vector3::Dot(d, (aim - hook->Muzzle()->position()).normalized()), 1.0f, 1e-4f);
}

TEST_F(ShoreFight, AHitTakenFlashesAndPointsToTheShooter) {
  HitFeedback* feedback = HitFeedback::Instance();
  ASSERT_NE(feedback, nullptr) << "the scene places the hit signs";
  Patrol* soldier = OnlySoldier("SoldierC");
  ASSERT_NE(soldier, nullptr);
  soldier->SetEnabled(false);  // it stands where it is put and fires when told
  // The robot will stand at x = 0 with the same z and look north, so 8 units along +x is due right
  // of it, a bearing of 90.
  soldier->transform()->SetPosition({8, kPlateau, 50});
  StandAt(0, 50, 0);  // the rifleman on the robot's right
  Health* health = AllRef::instance()->PlayerHealth.get();
  const float before = health->CurrentHealth();
  GunScript* rifle = soldier->GetComponent<GunScript>();
  // Clears the wait between shots, so that the call to Shoot below isn't held back by it.
  rifle->NextTimeToFire = 0;
  rifle->Shoot();
  Frames(1);
  const float authored = rifle->Damage;
  // The share at index 0 is the one for easy, a half: a rifle with a Damage of 10 would take 5
  // from the robot.
  EXPECT_NEAR(before - health->CurrentHealth(), authored * LandDamage::kShareByDifficulty[0], 1e-3f)
      << "at easy a rifleman hits for half";
  EXPECT_GT(feedback->flash(), 0.5f);
  EXPECT_GT(feedback->directionStrength(), 0.5f);
  // 15 degrees at this distance are about 2 units to the side, which leaves room for the muzzle
  // not being at the rifleman's centre.
  EXPECT_NEAR(feedback->directionBearing(), 90, 15) << "the mark is on the right, where the shot came from";
  Seconds(HitFeedback::kDirectionSeconds + 0.2f);
  EXPECT_EQ(feedback->flash(), 0);
  EXPECT_EQ(feedback->directionStrength(), 0);
}

TEST_F(ShoreFight, AHitGivenShowsTheMarkerAndTheEnemysBar) {
  HitFeedback* feedback = HitFeedback::Instance();
  ASSERT_NE(feedback, nullptr);
  Patrol* soldier = OnlySoldier("SoldierC");
  soldier->SetEnabled(false);
  // 12 units straight ahead of where the robot will stand.
  soldier->transform()->SetPosition({0, kPlateau, 62});
  StandAt(0, 50, 0);
  Health* target = soldier->GetComponent<Health>();
  const float full = target->CurrentHealth();
  input->MyInputAim();
  input->ChangeCameraState();
  Frames(15);
  // Fired directly at the body's middle, so the hit depends neither on the crosshair nor on the
  // aim assist.
  gun().wHook->ShootAt(MiddleOf(soldier->gameObject()));
  EXPECT_LT(target->CurrentHealth(), full);
  EXPECT_EQ(feedback->marker(), 1);
  // Holds whether the shot kills or only wounds, so the test doesn't depend on the weapon's
  // damage.
  EXPECT_EQ(feedback->markerKilled(), target->CurrentHealth() <= 0);
  EXPECT_GT(feedback->enemyBarShown(), 0);
  // Health may fall below zero while the bar stops at empty: at -20 of 100 the fill is 0, not
  // -0.2.
  EXPECT_NEAR(feedback->enemyBarFill(), std::max(0.0f, target->CurrentHealth()) / target->StartingHealth(), 1e-4f);
  Seconds(HitFeedback::kEnemyBarSeconds + 0.2f);
  EXPECT_EQ(feedback->marker(), 0);
  EXPECT_EQ(feedback->enemyBarShown(), 0);
}

TEST_F(ShoreFight, TheAimAssistDrawsTheSightOntoARiflemanNearItByDifficulty) {
  Patrol* soldier = OnlySoldier("SoldierC");
  soldier->transform()->SetPosition({0, kPlateau, 80});
  StandAt(0, 50, 0);
  const Vector3 eye(0, kPlateau + 2.5f, 40);
  const Vector3 muzzle(0.4f, kPlateau + 1.5f, 50.5f);
  // Taken after StandAt, whose ten frames may let the rifleman walk, as he isn't disabled here. No
  // frame runs during the cases, so the point stays right for all of them.
  const Vector3 middle = MiddleOf(soldier->gameObject());
  struct Case {
    float degreesOff;
    int difficulty;
    bool drawn;
  };
  // The cases enclose each cone: at difficulty 0 its edge lies between 5 and 10 degrees, at 1
  // between 2 and 5, and at 2 even 2 degrees are too many. Over the 40 units from the eye, 2
  // degrees are about 1.4 units to the side and 5 are about 3.5.
  for (const Case& c : {Case{2, 0, true}, Case{2, 1, true}, Case{2, 2, false}, Case{5, 0, true}, Case{5, 1, false},
                        Case{10, 0, false}}) {
    const Vector3 sight = engine::Quaternion::Euler(0, c.degreesOff, 0) * (middle - eye).normalized();
    const float cone = LandAimAssist::kConeByDifficulty[static_cast<size_t>(c.difficulty)];
    const auto drawn = LandAimAssist::Snap(engine::Ray(eye, sight), muzzle, 100, cone, robot);
    EXPECT_EQ(drawn.has_value(), c.drawn) << c.degreesOff << " degrees off at difficulty " << c.difficulty;
    if (drawn) {
      EXPECT_LT(Vector3::Distance(*drawn, middle), 1e-3f) << "onto the rifleman's middle";
    }
  }
  // Behind a wall, seen or not, the rifleman is left to the player's own aim.
  GameObject* wall = GameObject::Create("Wall");
  // Between the muzzle at z = 50.5 and the rifleman at 80, reaching from 1 below the plateau to 3
  // above it.
  wall->transform()->SetPosition({0, kPlateau + 1, 70});
  wall->AddComponent<engine::BoxCollider>()->SetSize({6, 4, 0.5f});
  Frames(1);
  // The sight goes straight at the rifleman with the cone of easy, which the cases above show to
  // be wide enough, so only the wall can be the reason for no snap.
  EXPECT_FALSE(LandAimAssist::Snap(engine::Ray(eye, middle - eye), muzzle, 100, LandAimAssist::kConeByDifficulty[0], robot));
}

}  // namespace
