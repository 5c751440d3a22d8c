// The gun sight on the sea, through the level scene: where the shells will land, how far the
// raised view reaches, a target beyond the guns, and the hull's own smoke kept out of the sight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/core/Lifetime.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/naval/AimMarker.h"
#include "game/naval/BattleShip.h"
#include "game/transformer/CameraManager.h"
#include "game/transformer/Character.h"

namespace level_test {
namespace {

class LevelAim : public LevelFlow {
 protected:
  void Key(const char* key) {
    in.PressKey(key);
    Frames(1);
    in.ReleaseKey(key);
    Frames(1);
  }
  std::string TextOf(const char* path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no text at " + std::string(path) + ">";
  }
  BattleShip& Hull() {
    BattleShip* hull = Character::Find()->currentController->GetComponent<BattleShip>();
    EXPECT_NE(hull, nullptr);
    return *hull;
  }
  // The hull's own funnel smoke.
  std::vector<engine::ParticleSystem*> Smoke() {
    std::vector<engine::ParticleSystem*> out;
    for (engine::ParticleSystem* p : Hull().GetComponentsInChildren<engine::ParticleSystem>())
      if (p->gameObject()->name == "Smoke") out.push_back(p);
    return out;
  }
  AimMarker& Marker() { return *engine::FindObjectOfType<AimMarker>(); }
  // Puts the hull at `at` facing `toward`, with the view behind it.
  void PlaceHull(engine::Vector3 at, engine::Vector3 toward) {
    engine::Transform* t = Hull().transform();
    engine::Vector3 d = toward - at;
    d.y = 0;
    t->SetPosition({at.x, t->position().y, at.z});
    t->SetRotation(engine::Quaternion::LookRotation(d.normalized()));
    if (auto* body = Hull().body()) body->SetVelocity({});
    CameraManager::singelton()->SnapTo(t);
  }
  // Raises the view as far as it goes (the mouse pushed up for a while).
  void RaiseTheViewFully() {
    in.SetAxis("Mouse Y", 1);
    Seconds(3);
    in.ClearAxis("Mouse Y");
    Frames(2);
  }
  static float FlatDistance(engine::Vector3 a, engine::Vector3 b) { return engine::Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }
  engine::Vector3 At(const char* path) { return engine::GameObject::Find(path)->transform()->position(); }

  engine::ScriptedInput in;
};

TEST_F(LevelAim, TheSightMarksWhereTheShellsLandAndReachesEveryPracticeTarget) {
  Play(1, 0, 1);
  StartPlaying();
  Seconds(7);
  const engine::Vector3 range = At("Levels/Mode1/Level1/Buoy5");
  PlaceHull(range, At("Levels/Mode1/Level1/Target3"));
  EXPECT_FALSE(Marker().shown()) << "no mark without the sight";
  Key("Mouse1");
  Frames(5);
  ASSERT_TRUE(Marker().shown());
  EXPECT_TRUE(Shown("AimMarker/Ring"));
  bool onWater = false;
  const engine::Vector3 aim = BattleShip::AimPoint(&onWater).value();
  ASSERT_TRUE(onWater);
  const engine::Vector3 mark = engine::GameObject::Find("AimMarker/Ring")->transform()->position();
  EXPECT_LT(FlatDistance(mark, aim), 0.5f) << "the ring sits where the shells would go";
  EXPECT_EQ(TextOf("Canvas/HUD/Crosshair/Range").rfind("RANGE ", 0), 0u) << TextOf("Canvas/HUD/Crosshair/Range");

  // The funnel's own smoke stays out of the sight while it is up.
  const std::vector<engine::ParticleSystem*> smoke = Smoke();
  ASSERT_FALSE(smoke.empty());
  for (engine::ParticleSystem* s : smoke) EXPECT_FALSE(s->isEmitting());

  // Raised all the way, the view still meets the sea, far beyond every practice target.
  RaiseTheViewFully();
  const engine::Vector3 farthest = BattleShip::AimPoint(&onWater).value();
  EXPECT_TRUE(onWater) << "the highest aim must still land on the water";
  const float reach = FlatDistance(farthest, Hull().transform()->position());
  EXPECT_GT(reach, 480);
  for (const char* target : {"Target1", "Target2", "Target3"}) {
    const float d = FlatDistance(range, At((std::string("Levels/Mode1/Level1/") + target).c_str()));
    EXPECT_LT(d, 0.7f * reach) << target << " sits " << d << " from the range's last buoy";
  }
  EXPECT_FALSE(Marker().outOfRange());

  // Sight off: the mark goes and the smoke rises again.
  Key("Mouse1");
  Frames(2);
  EXPECT_FALSE(Marker().shown());
  EXPECT_FALSE(Shown("AimMarker/Ring"));
  for (engine::ParticleSystem* s : Smoke()) EXPECT_TRUE(s->isEmitting());
}

TEST_F(LevelAim, ATargetBeyondTheGunsIsCalledOutOfRange) {
  Play(1, 0, 1);
  StartPlaying();
  Seconds(7);
  const engine::Vector3 target = At("Levels/Mode1/Level1/Target1");
  const engine::Vector3 away = (target - At("Levels/Mode1/Level1/Target3")).normalized();
  PlaceHull(target - engine::Vector3{away.x, 0, away.z}.normalized() * 800, target);
  Key("Mouse1");
  RaiseTheViewFully();
  ASSERT_TRUE(Marker().shown());
  EXPECT_TRUE(Marker().outOfRange());
  EXPECT_EQ(TextOf("Canvas/HUD/Crosshair/Range"), "OUT OF RANGE");
  EXPECT_TRUE(Shown("AimMarker/FarRing"));
  EXPECT_FALSE(Shown("AimMarker/Ring"));
}

}  // namespace
}  // namespace level_test
