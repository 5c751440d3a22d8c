// The level's shared effects and sounds: one live copy per effect kind, restarts, unset fields.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/naval/CameraShake.h"
#include "game/naval/DestroyableObject.h"
#include "game/naval/EffectsManager.h"
#include "game/naval/SoundManager.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 50;

class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    fx = GameObject::Create("EffectsManager")->AddComponent<EffectsManager>();
    // The authored death effect: an inactive object holding a two-second burst.
    GameObject* authored = GameObject::Create("DeathEffect");
    // Deactivated before the ParticleSystem is added, so the authored burst never gets an active
    // frame and a playing system can only be a copy.
    authored->SetActive(false);
    auto* ps = authored->AddComponent<ParticleSystem>();
    ps->main.duration = 2;
    ps->main.loop = false;
    ps->main.startLifetimeMultiplier = 1;
    fx->deathEffect = ps;
    world.Step(kFrame);
  }
  // Passing true counts systems on inactive objects too: the authored effect plus one live copy
  // gives 2, and a second copy would give 3.
  size_t Systems() const { return FindObjectsOfType<ParticleSystem>(true).size(); }
  World world;
  EffectsManager* fx = nullptr;
};
}  // namespace

TEST_F(Effects, FirstPlayCopiesTheAuthoredEffectOnceAndLaterPlaysRestartThatCopy) {
  ASSERT_EQ(EffectsManager::Instance(), fx);
  // Kept before the first play, because the call below repoints the field and the test still has
  // to check the authored object at its end.
  Ref<ParticleSystem> authored = fx->deathEffect;
  fx->PlayEffect(fx->deathEffect, Vector3(10, 0, 5));
  EXPECT_EQ(Systems(), 2u);
  ParticleSystem* live = fx->deathEffect.get();
  ASSERT_NE(live, authored.get());
  EXPECT_TRUE(live->gameObject()->activeInHierarchy());
  EXPECT_TRUE(live->isPlaying());
  EXPECT_EQ(live->transform()->position(), Vector3(10, 0, 5));

  world.Run(25, kFrame);  // half a second into the effect
  ASSERT_TRUE(live->isPlaying());
  fx->PlayEffect(fx->deathEffect, Vector3(-3, 0, 7));
  EXPECT_EQ(Systems(), 2u) << "no second copy";
  EXPECT_EQ(fx->deathEffect.get(), live);
  EXPECT_EQ(live->transform()->position(), Vector3(-3, 0, 7));
  EXPECT_LT(live->time(), kFrame) << "restarted from its beginning";
  EXPECT_TRUE(live->isPlaying());

  fx->StopEffect(fx->deathEffect);
  EXPECT_FALSE(live->isPlaying());
  EXPECT_FALSE(authored->gameObject()->activeSelf()) << "the authored effect is never played itself";
}

TEST_F(Effects, ACopyThatRemovedItselfIsMadeAgain) {
  fx->PlayEffect(fx->deathEffect, Vector3(1, 0, 1));
  // The Step after this lets the destruction finish, and the Ref then reads as empty. The manager
  // must find the authored effect somewhere other than this field to copy it again.
  Destroy(fx->deathEffect->gameObject());
  world.Step(kFrame);
  ASSERT_FALSE(fx->deathEffect);
  fx->PlayEffect(fx->deathEffect, Vector3(2, 0, 2));
  ASSERT_TRUE(fx->deathEffect);
  EXPECT_TRUE(fx->deathEffect->isPlaying());
  EXPECT_EQ(Systems(), 2u);
}

// A blast near the view jolts it: a shaking copy of the jolt camera takes over from where the view
// is, with its lens, and is gone a moment later; blasts far away, and other effects, leave the
// view alone.
TEST_F(Effects, ABlastNearTheViewJoltsItForAMomentAndAFarOneDoesNot) {
  GameObject* eye = GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  eye->transform()->SetPosition(Vector3(0, 10, -20));
  auto* view = eye->AddComponent<engine::Camera>();
  view->fieldOfView = 48;
  GameObject* jolt = GameObject::Create("Jolt");
  jolt->SetActive(false);
  jolt->AddComponent<engine::Camera>()->depth = 0.5f;
  auto* shake = jolt->AddComponent<CameraShake>();
  shake->bigRadius = 0.35f;
  shake->smallRadius = 0.12f;
  // 0.35 s is between 17 and 18 frames: the copy is still there after the first 5 frames and gone
  // after 20 more.
  jolt->AddComponent<DestroyableObject>()->lifeTime = 0.35f;
  fx->blastShake = jolt;
  // From the view at (0, 10, -20), the blast at (0, 0, 150) is about 170 units away, well outside
  // 40.
  fx->shakeRadius = 40;
  auto cameras = [] { return FindObjectsOfType<engine::Camera>().size(); };
  world.Step(kFrame);
  ASSERT_EQ(cameras(), 1u);

  fx->PlayEffect(fx->deathEffect, Vector3(0, 0, 150));  // far off
  fx->PlayEffect(fx->coinsEffect, Vector3(0, 0, 0));    // not a blast
  world.Step(kFrame);
  EXPECT_EQ(cameras(), 1u);

  fx->PlayEffect(fx->deathEffect, Vector3(5, 0, 0));  // 22 units from the view
  world.Run(5, kFrame);
  std::vector<engine::Camera*> all = FindObjectsOfType<engine::Camera>();
  ASSERT_EQ(all.size(), 2u);
  // The search order is not relied on: whichever camera is not the view is the copy.
  engine::Camera* shaking = all[0] == view ? all[1] : all[0];
  EXPECT_EQ(shaking->fieldOfView, 48);
  EXPECT_LT(Vector3::Distance(shaking->transform()->position(), eye->transform()->position()), 0.5f);
  world.Run(20, kFrame);
  EXPECT_EQ(cameras(), 1u) << "the jolt removed itself";
  EXPECT_FALSE(jolt->activeSelf()) << "the authored jolt is never used itself";
}

TEST_F(Effects, UnsetEffectIsSkipped) {
  LogCapture log;
  fx->PlayEffect(fx->coinsEffect, Vector3(0, 0, 0));
  fx->StopEffect(fx->coinsEffect);
  EXPECT_FALSE(fx->coinsEffect);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST(Sounds, PlayRestartsAndUnsetOrSilencedSourcesAreSkipped) {
  World world;
  auto* sounds = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instance(), sounds);
  GameObject* go = GameObject::Create("BlastSound");
  auto* blast = go->AddComponent<AudioSource>();
  blast->playOnAwake = false;
  blast->clip = Assets::Load<AudioClip>("explosion");
  ASSERT_TRUE(blast->clip);
  // The clip must outlast the 5 frames (0.1 s) run below, or it could end before the restart is
  // tried.
  ASSERT_GT(blast->clip->length(), 0.2f);
  sounds->blast = blast;

  sounds->PlayEffect(sounds->blast);
  world.Run(5, kFrame);
  ASSERT_TRUE(blast->isPlaying());
  ASSERT_GT(blast->time(), 0.05f);
  sounds->PlayEffect(sounds->blast);
  EXPECT_TRUE(blast->isPlaying());
  EXPECT_LT(blast->time(), 0.01f) << "restarted from the beginning";
  sounds->StopEffect(sounds->blast);
  EXPECT_FALSE(blast->isPlaying());

  // Capture starts here, so the empty log speaks only for the two skipped plays.
  LogCapture log;
  sounds->PlayEffect(sounds->death);  // unset
  blast->SetEnabled(false);           // the level's end silenced the scene
  sounds->PlayEffect(sounds->blast);
  EXPECT_FALSE(blast->isPlaying());
  EXPECT_TRUE(log.Lines().empty());
}
