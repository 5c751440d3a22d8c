// A play recorded in one world and replayed in another: the helmsman below reads the keys, a
// named axis, the pointer and a finger, and its state (in the hash through its pose and its own
// HashState) must come out the same at every recorded hash.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Random.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/StateHasher.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/replay/PlayRecorder.h"
#include "engine/replay/PlayReplayer.h"
#include "tests/support/TempDir.h"

namespace {

class Helmsman : public engine::Behaviour {
  NAVAL_COMPONENT(Helmsman, engine::Behaviour)

 public:
  int shots = 0;
  float lastTouchX = 0;
  void Update() override {
    engine::Transform* t = transform();
    engine::Vector3 p = t->localPosition();
    p.z += engine::Input::GetAxis("Vertical") * engine::Time::deltaTime() * 5;
    p.x += engine::Input::mousePosition().x * 0.001f + engine::Random::Range(0.0f, 0.01f);
    t->SetLocalPosition(p);
    if (engine::Input::GetKeyDown("Space")) ++shots;
    if (engine::Input::touchCount() > 0) lastTouchX = engine::Input::GetTouch(0).position.x;
  }
  void HashState(engine::StateHasher& h) const override {
    h.Add(shots);
    h.Add(lastTouchX);
  }
};

}  // namespace

NAVAL_REFLECT(Helmsman) {}

namespace engine {
namespace {

void Build() { GameObject::Create("ship")->AddComponent<Helmsman>(); }

TEST(RecordReplay, APlayOfKeysAxesPointerAndTouchesComesBackHashForHash) {
  test_support::TempDir dir;
  const std::string file = dir.File("play.rec");
  std::uint64_t recordedEnd = 0;
  int shots = 0;
  float lastTouchX = 0;
  {
    World world;
    world.SetSeed(5);
    PlayHeader header = PlayRecorder::HeaderFor(world, "code-built", false, "test");
    Build();
    PlayRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Start(world, file, header, error)) << error;
    ScriptedInput in(world);
    for (int f = 0; f < 240; ++f) {
      if (f == 10) in.PressKey("W");
      if (f == 70) in.ReleaseKey("W");
      if (f % 50 == 5) in.PressKey("Space");
      if (f % 50 == 8) in.ReleaseKey("Space");
      if (f == 100) in.MoveMouse({300, 200});
      if (f == 120) in.TouchBegin({50, 60});
      if (f == 130) in.TouchMove(0, {80, 60});
      if (f == 140) in.TouchEnd(0);
      if (f == 150) in.SetAxis("Vertical", -0.5f);
      recorder.Step(f % 3 ? 1.0f / 60 : 1.0f / 45);  // uneven frames, as a window's clock gives
    }
    ASSERT_TRUE(recorder.Finish(error)) << error;
    recordedEnd = world.StateHash();
    Helmsman* h = FindObjectOfType<Helmsman>();
    shots = h->shots;
    lastTouchX = h->lastTouchX;
  }
  EXPECT_EQ(shots, 5);
  EXPECT_FLOAT_EQ(lastTouchX, 80);

  PlayReader reader;
  std::string error;
  ASSERT_TRUE(reader.Open(file, error)) << error;
  EXPECT_GE(reader.checks().size(), 4u);  // a hash each game second, and one at the end
  World world;
  world.SetSeed(reader.header().seed);
  Build();
  PlayReplayer replay(world, reader);
  while (replay.StepFrame()) {
  }
  EXPECT_FALSE(replay.mismatch());
  EXPECT_EQ(replay.framesPlayed(), 240u);
  EXPECT_EQ(replay.checksMatched(), reader.checks().size());
  EXPECT_EQ(world.StateHash(), recordedEnd);
  EXPECT_EQ(FindObjectOfType<Helmsman>()->shots, shots);
}

}  // namespace
}  // namespace engine
