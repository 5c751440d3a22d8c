// The order in which the engine calls a component's lifecycle operations.
#include <gtest/gtest.h>

#include "TestBehaviours.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;
using test::Journal;
using test::Recorder;

namespace {
using Lines = std::vector<std::string>;

// Lifecycle order is checked as text: each callback of a Recorder adds a line of the form
// label.Callback to one shared journal, and tests compare that journal with the expected list.
// SetUp empties it because it outlives the single test. The usual path is to make a Recorder, step
// the world so it starts, clear the journal, act, step again and compare. That second step
// matters, since Start and destruction happen inside a frame and not at the call.
class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  Recorder* Make(const std::string& label, GameObject* go = nullptr) {
    if (!go) go = GameObject::Create(label);
    auto* r = go->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
  World world;
};
}  // namespace

TEST_F(Lifecycle, CreationAwakensAtOnceAndStartsBeforeTheFirstUpdate) {
  Recorder* r = Make("a");
  // The label is set after AddComponent, so the first two entries carry the default label.
  EXPECT_EQ(Journal(), (Lines{"r.Awake", "r.OnEnable"}));
  EXPECT_EQ(r->updates, 0);
  world.Step(1.0f / 60);
  EXPECT_EQ(Journal().back(), "a.Start");
  EXPECT_EQ(r->updates, 1);
}

TEST_F(Lifecycle, InactiveObjectAwakensOnFirstActivationOnly) {
  GameObject* go = GameObject::Create("sleeper");
  go->SetActive(false);
  Recorder* r = Make("s", go);
  Journal().clear();
  r->label = "s";
  // An inactive object gets neither Awake nor Start nor Update, however many frames pass.
  world.Run(3);
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(r->updates, 0);

  // Three switches without a frame between them: Awake comes once, each switch is reported, and
  // Start waits for the step, so it comes once and last.
  go->SetActive(true);
  go->SetActive(false);
  go->SetActive(true);
  world.Step(1.0f / 60);
  EXPECT_EQ(Journal(), (Lines{"s.Awake", "s.OnEnable", "s.OnDisable", "s.OnEnable", "s.Start"}));
}

TEST_F(Lifecycle, TableOfStateChanges) {
  struct Case {
    const char* name;
    // Receives the parent, its child and the Recorder on the child; expected lists what the
    // journal gains from the act and the one frame after it.
    std::function<void(GameObject* parent, GameObject* child, Recorder* r)> act;
    Lines expected;
  };
  const std::vector<Case> cases = {
      {"disable component", [](GameObject*, GameObject*, Recorder* r) { r->SetEnabled(false); }, {"c.OnDisable"}},
      {"disable twice is one call",
       [](GameObject*, GameObject*, Recorder* r) {
         r->SetEnabled(false);
         r->SetEnabled(false);
       },
       {"c.OnDisable"}},
      {"deactivate parent", [](GameObject* p, GameObject*, Recorder*) { p->SetActive(false); }, {"c.OnDisable"}},
      {"deactivate parent of a disabled component",
       [](GameObject* p, GameObject*, Recorder* r) {
         r->SetEnabled(false);
         // Drops the OnDisable of the line above, so the empty expectation covers only the
         // parent's changes. Reactivating the parent must not enable a component that was disabled
         // by itself.
         Journal().clear();
         p->SetActive(false);
         p->SetActive(true);
       },
       {}},
      {"destroy object",
       [](GameObject*, GameObject* c, Recorder*) { Destroy(c); },
       {"c.OnDisable", "c.OnDestroy"}},
      {"destroy parent takes the child",
       [](GameObject* p, GameObject*, Recorder*) { Destroy(p); },
       {"c.OnDisable", "c.OnDestroy"}},
      {"destroy component alone",
       [](GameObject*, GameObject*, Recorder* r) { Destroy(r); },
       {"c.OnDisable", "c.OnDestroy"}},
      {"reparent under an inactive object",
       [](GameObject*, GameObject* c, Recorder*) {
         GameObject* off = GameObject::Create("off");
         off->SetActive(false);
         c->transform()->SetParent(off->transform());
       },
       {"c.OnDisable"}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    Recorder* r = Make("c", child);
    // Gets Start out of the way; otherwise c.Start would turn up in the results.
    world.Step(1.0f / 60);
    Journal().clear();
    // Some rows destroy the parent, after which the raw pointer must not be used. The Ref then
    // gives null instead.
    Ref<GameObject> keep = parent;
    tc.act(parent, child, r);
    // Destroy waits for the end of the frame, so OnDestroy needs this step to appear.
    world.Step(1.0f / 60);
    EXPECT_EQ(Journal(), tc.expected);
    Destroy(keep.get());
    world.Step(1.0f / 60);
  }
}

TEST_F(Lifecycle, DestroyedObjectsReadAsNoneAfterTheFrame) {
  Recorder* r = Make("gone");
  Ref<Recorder> ref = r;
  Ref<GameObject> goRef = r->gameObject();
  // Only marks the object, so both references still hold until the step below.
  Destroy(r->gameObject());
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  world.Step(1.0f / 60);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(goRef);
  EXPECT_EQ(ref.get(), nullptr);
  // A new object in the same slot is not mistaken for the old one.
  Recorder* again = Make("new");
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Ref<Recorder>(again));
}

TEST_F(Lifecycle, DelayedDestroyUsesGameTime) {
  Recorder* r = Make("late");
  Ref<Recorder> ref = r;
  Destroy(r->gameObject(), 0.5f);
  Time::SetTimeScale(0);
  world.Run(60);
  EXPECT_TRUE(ref) << "game time stood still";
  Time::SetTimeScale(1);
  // The two runs bracket the delay: at 1/60 s a frame, 29 frames are 0.483 s and 31 are 0.517 s,
  // either side of 0.5. The 60 frames at time scale 0 count for nothing.
  world.Run(29);
  EXPECT_TRUE(ref);
  world.Run(2);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, FixedStepsFollowScaledTimeWithACap) {
  Recorder* r = Make("f");
  world.Step(1.0f / 60);  // Start
  r->fixedUpdates = 0;
  // One second over 0.02 s is 50 steps. A frame of 1/60 s is no whole number of steps, so the
  // remainder carried between frames may shift the count by one.
  world.Run(60, 1.0f / 60);  // one second at 0.02 s per step
  EXPECT_NEAR(r->fixedUpdates, 50, 1);

  Time::SetTimeScale(0);
  r->fixedUpdates = 0;
  world.Run(30);
  EXPECT_EQ(r->fixedUpdates, 0);
  // Updates were not reset: 1 first frame, 60 at full speed and 30 frozen make 91.
  EXPECT_EQ(r->updates, 91) << "Update still runs at time scale 0";

  Time::SetTimeScale(1);
  r->fixedUpdates = 0;
  world.Step(5.0f);  // a hitch: capped at maximumDeltaTime
  // Uncapped, 5 s would be 250 steps. The extra one allows for time left over from earlier frames.
  EXPECT_LE(r->fixedUpdates, static_cast<int>(Time::maximumDeltaTime() / Time::fixedDeltaTime()) + 1);
}

TEST_F(Lifecycle, BehavioursWithoutPerFrameCallbacksAreNotListed) {
  // The callbacks mask holds a bit for each per-frame operation a type overrides, so 0 means there
  // is nothing to call each frame.
  EXPECT_EQ(test::Idle::StaticType().callbacks, 0u);
  EXPECT_NE(Recorder::StaticType().callbacks & kUpdate, 0u);
}

namespace {
// Overrides only Update and LateUpdate: each must be called once per frame, and FixedUpdate never.
class FrameCounter : public engine::Behaviour {
  NAVAL_COMPONENT(FrameCounter, engine::Behaviour)

 public:
  int updates = 0, lates = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { ++lates; }
};
}  // namespace
NAVAL_REFLECT(FrameCounter) {}

TEST_F(Lifecycle, EachOverriddenCallbackRunsInItsOwnPhase) {
  auto* c = GameObject::Create("counter")->AddComponent<FrameCounter>();
  // Three frames give three calls, so the first update comes in the same frame as Start and not
  // one later.
  world.Run(3, 1.0f / 60);
  EXPECT_EQ(c->updates, 3);
  EXPECT_EQ(c->lates, 3);
}
