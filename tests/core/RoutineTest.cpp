// Routines and timed calls, at time scale 1 and 0.
#include <gtest/gtest.h>

#include "TestBehaviours.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;
using test::Recorder;

namespace {
constexpr float kFrame = 0.1f;  // ten frames a second keeps the arithmetic readable

// The world is a member, so it exists before SetUp creates the owner object in it. SetUp also runs
// one frame, so the recorder's first frame is behind it and every frame a test counts starts from
// there. The routines are members because they write to the fixture's log; a suspended one must
// not be resumed after the fixture is gone.
class Routines : public ::testing::Test {
 protected:
  void SetUp() override {
    r = GameObject::Create("owner")->AddComponent<Recorder>();
    world.Step(kFrame);
  }
  World world;
  Recorder* r = nullptr;
  std::vector<std::string> log;

  Routine Timeline() {
    log.push_back("begin");
    co_await NextFrame();
    log.push_back("next frame");
    co_await WaitForSeconds(0.5f);
    log.push_back("half a second");
    co_await WaitForSecondsRealtime(0.3f);
    log.push_back("real time");
  }
  // Waits 0.2 s, which is two frames of kFrame.
  Routine Inner() {
    log.push_back("inner begin");
    co_await WaitForSeconds(0.2f);
    log.push_back("inner end");
  }
  Routine Outer() {
    co_await Inner();
    log.push_back("outer after inner");
  }
  // Counts before it waits, so the count is one at the start plus one for each frame that resumes
  // it. It has no end of its own and leaves the world only by being stopped.
  Routine Forever(int* ticks) {
    for (;;) {
      ++*ticks;
      co_await NextFrame();
    }
  }
};
}  // namespace

// The waits add up to nine frames: one for NextFrame, five for 0.5 s and three for 0.3 s. Each
// wait starts counting in the frame that ended the one before. The routine count of zero shows
// that a finished routine is dropped without being stopped.
TEST_F(Routines, WaitsResumeAtTheRightFrames) {
  r->StartCoroutine(Timeline());
  EXPECT_EQ(log, (std::vector<std::string>{"begin"})) << "runs at once to the first wait";
  world.Step(kFrame);
  EXPECT_EQ(log.back(), "next frame");
  world.Run(4, kFrame);
  EXPECT_EQ(log.back(), "next frame") << "0.4 s of the 0.5 s";
  world.Step(kFrame);
  EXPECT_EQ(log.back(), "half a second");
  world.Run(3, kFrame);
  EXPECT_EQ(log.back(), "real time");
  EXPECT_EQ(world.RoutineCount(), 0u);
}

// At scale zero fifty frames add nothing to the game-time wait, so it still needs its full five
// frames afterwards. The last wait then ends after three frames although the scale is zero again.
TEST_F(Routines, GameTimeWaitsStandStillAtTimeScaleZeroButRealTimeRuns) {
  r->StartCoroutine(Timeline());
  world.Step(kFrame);  // "next frame"
  Time::SetTimeScale(0);
  world.Run(50, kFrame);
  EXPECT_EQ(log.back(), "next frame");
  Time::SetTimeScale(1);
  world.Run(5, kFrame);
  EXPECT_EQ(log.back(), "half a second");
  Time::SetTimeScale(0);
  world.Run(3, kFrame);
  EXPECT_EQ(log.back(), "real time");
}

// Two frames are enough for the whole chain: the inner routine starts inside StartCoroutine, its
// 0.2 s end in the second frame, and the outer one goes on in that same frame rather than the
// next.
TEST_F(Routines, NestedRoutineRunsToItsEndFirst) {
  r->StartCoroutine(Outer());
  world.Run(2, kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"inner begin", "inner end", "outer after inner"}));
}

TEST_F(Routines, WaitUntilChecksOncePerFrame) {
  bool ready = false;
  int resumed = 0;
  // The lambda needs a name that outlives the routine. A coroutine lambda keeps its captures in
  // the closure object and not in the coroutine frame, so a temporary closure would leave the
  // references dangling at the first resume.
  auto routine = [&]() -> Routine {
    co_await WaitUntil([&] { return ready; });
    ++resumed;
  };
  r->StartCoroutine(routine());
  world.Run(3, kFrame);
  EXPECT_EQ(resumed, 0);
  ready = true;
  world.Step(kFrame);
  EXPECT_EQ(resumed, 1);
}

// One tick at the start and three frames give 4. Switching the object off and on again happens
// between frames, so the routine is stopped by SetActive itself and not by a later check that
// finds the object inactive.
TEST_F(Routines, StopWhenObjectGoesInactiveButNotWhenOnlyDisabled) {
  int ticks = 0;
  r->StartCoroutine(Forever(&ticks));
  r->SetEnabled(false);
  world.Run(3, kFrame);
  EXPECT_EQ(ticks, 4) << "a disabled behaviour's routines keep running";
  r->gameObject()->SetActive(false);
  r->gameObject()->SetActive(true);
  world.Run(3, kFrame);
  EXPECT_EQ(ticks, 4) << "deactivation stopped it for good";
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(Routines, StopOneStopAllAndDestroy) {
  int a = 0, b = 0;
  RoutineHandle ha = r->StartCoroutine(Forever(&a));
  r->StartCoroutine(Forever(&b));
  r->StopCoroutine(ha);
  world.Run(2, kFrame);
  // The start already counted one; the stop came before any frame could add to it. The other
  // routine counts one and two more frames, so stopping by handle leaves its neighbour alone.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
  r->StopAllCoroutines();
  world.Run(2, kFrame);
  EXPECT_EQ(b, 3);

  int c = 0;
  r->StartCoroutine(Forever(&c));
  // Destroy only marks the object, so the routine is resumed once more in the next step: one at
  // the start plus one makes 2.
  Destroy(r->gameObject());
  world.Run(3, kFrame);
  EXPECT_EQ(c, 2) << "one resume in the frame of the Destroy call, then none";
}

TEST_F(Routines, RefusedOnAnInactiveObject) {
  LogCapture capture;
  Log::SetQuiet(true);
  r->gameObject()->SetActive(false);
  int ticks = 0;
  EXPECT_FALSE(r->StartCoroutine(Forever(&ticks)));
  // Calling Forever only creates the routine. Its body first runs inside StartCoroutine, so a
  // refused start leaves the counter at zero.
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(capture.HasFragment("is inactive"));
  Log::SetQuiet(false);
}

// The 0.3 s call comes in the third frame. A hundred frames at scale zero add no game time, and
// seven more bring the total to 1.0 s. The repeating call must still be scheduled then.
TEST_F(Routines, InvokeAndInvokeRepeatingOnGameTime) {
  r->Invoke("Ping", 0.3f);
  r->InvokeRepeating("PingWith", 1.0f, 1.0f);  // like a level timer
  world.Run(2, kFrame);
  EXPECT_EQ(r->calls, 0);
  world.Step(kFrame);
  EXPECT_EQ(r->calls, 1);
  Time::SetTimeScale(0);
  world.Run(100, kFrame);
  EXPECT_EQ(r->calls, 1);
  Time::SetTimeScale(1);
  world.Run(7, kFrame);  // 1.0 s of game time
  EXPECT_TRUE(r->IsInvoking("PingWith"));
}

// The first call comes after 1 s and the others a second apart, so fifty frames hold calls at 1,
// 2, 3, 4 and 5 s. The fifth is due in the very last frame.
TEST_F(Routines, RepeatingCallCountsSecondsAndCancels) {
  struct Counter : Recorder {};
  r->InvokeRepeating("Ping", 1.0f, 1.0f);
  world.Run(50, kFrame);  // 5 s
  EXPECT_EQ(r->calls, 5);
  r->CancelInvoke("Ping");
  world.Run(20, kFrame);
  EXPECT_EQ(r->calls, 5);
  EXPECT_FALSE(r->IsInvoking("Ping"));
}

TEST_F(Routines, InvokeOfAnUnknownOperationIsAnError) {
  LogCapture capture;
  Log::SetQuiet(true);
  // No step follows: the name is looked up when Invoke is called, and the error appears at once
  // even with a delay of zero.
  r->Invoke("NoSuchThing", 0);
  EXPECT_TRUE(capture.Has("Trying to Invoke method: Recorder.NoSuchThing couldn't be called."));
  Log::SetQuiet(false);
}
