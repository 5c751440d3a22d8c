// The animator over time: a missing controller, normalised time under time scales, cross-fades,
// state behaviours on enter, update and exit, parameters, and the order of the animation callbacks.
#include <gtest/gtest.h>

#include "AnimTestAssets.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviourImpl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
// One log shared by the recorders and hooks, so the order of calls across different objects can be
// compared. Being static it outlives a test, and the fixture empties it before the next one.
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// Writes "<label>.<call>:<state>" for every call; sets the bool `raise` on enter when given.
struct Recorder : StateMachineBehaviour {
  std::string label = "?";
  std::string raise;
  // These names are the keys that a "behaviours" entry in a controller file can set, as "label"
  // and "raise" do in kRobot.
  static void Reflect(Reflector<Recorder>& r) { r.Field("label", &Recorder::label).Field("raise", &Recorder::raise); }
  void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int) override {
    Journal().push_back(label + ".Enter:" + s.name);
    // Changes a parameter from inside a callback, so the animator must accept writes during its
    // own update.
    if (!raise.empty()) a.SetBool(raise, true);
  }
  void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) override { Journal().push_back(label + ".Update:" + s.name); }
  void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override { Journal().push_back(label + ".Exit:" + s.name); }
};
}  // namespace
// The quoted name is what controller files put in "type"; it has to match the entries in kRobot.
NAVAL_STATE_BEHAVIOUR(Recorder, "Test.Recorder", Test_Recorder)

namespace {
using Lines = std::vector<std::string>;
constexpr float kFrame = 1.0f / 32;  // exact in binary, so fades end on the frame they should

// The way from Idle to Run has no duration and switches within one frame. The way back needs
// `forward` below 0.1 and one full pass of Run (0.5 s, 16 frames), then fades for 0.25 s (8
// frames). Death names an unregistered behaviour so that the error for it can be checked.
const char* kRobot = R"({
  "defaultState": "Idle",
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "forward", "type": "float"},
                 {"name": "aiming", "type": "bool"}, {"name": "onGround", "type": "bool", "default": true},
                 {"name": "weaponType", "type": "int"}],
  "states": [
    {"name": "Idle", "length": 1, "loop": true, "behaviours": [{"type": "Test.Recorder", "label": "i"}]},
    {"name": "Run", "length": 0.5, "loop": true, "behaviours": [{"type": "Test.Recorder", "label": "r", "raise": "aiming"}]},
    {"name": "ShipToRobot", "length": 2},
    {"name": "Death", "length": 1.5, "behaviours": [{"type": "No.Such.Behaviour"}]}
  ],
  "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Go"}]},
                  {"from": "Run", "to": "Idle", "duration": 0.25,
                   "conditions": [{"parameter": "forward", "mode": "Less", "threshold": 0.1}], "hasExitTime": true, "exitTime": 1}]
})";

// Has no "defaultState", so its single state must be picked. `forward` starts at 0.5 here, unlike
// in kRobot, which tells a reset parameter from one carried over.
const char* kSwim = R"({"parameters": [{"name": "forward", "type": "float", "default": 0.5}],
                        "states": [{"name": "Swim", "length": 3, "loop": true}]})";

class Animators : public ::testing::Test {
 protected:
  // The members, the temporary asset folder among them, exist before this body runs, so the files
  // are in place before a test loads a controller.
  Animators() : assets_("naval_anim_tests") {
    assets_.Write("anim/Robot.json", kRobot);
    assets_.Write("anim/SwimmingAnimator.json", kSwim);
    Journal().clear();
    Log::SetQuiet(true);
  }
  ~Animators() override {
    // Time scale is global and would leak into the next test. This runs before the members are
    // destroyed, so the world still exists here.
    Time::SetTimeScale(1);
    Log::SetQuiet(false);
  }
  Animator* Make(const char* controller = "Robot") {
    auto* a = GameObject::Create("hero")->AddComponent<Animator>();
    a->runtimeAnimatorController = AnimatorController::Load(controller);
    return a;
  }
  // Members are destroyed in reverse order: the world first, then the asset folder, and the log
  // capture last, so the capture is still there while the other two shut down.
  LogCapture log_;
  test::TempAssets assets_;
  World world;
};
}  // namespace

// Calls on an animator without a controller must do nothing and stay silent, so the missing asset
// remains the single error. Assigning a controller afterwards has to bring the same animator to
// life.
TEST_F(Animators, MissingControllerIsNamedAndTheAnimatorIdlesWhileTheGameGoesOn) {
  Animator* a = Make("NoSuchAnimator");
  EXPECT_TRUE(log_.HasFragment("AnimatorController \"NoSuchAnimator\" not found"));
  a->SetBool("aiming", true);
  a->SetFloat("forward", 1, 0.2f, kFrame);
  a->CrossFade("Death", 0);
  world.Run(10, kFrame);
  EXPECT_FALSE(a->hasController());
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "");
  EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).IsName("Death"));
  EXPECT_EQ(log_.ErrorCount(), 1) << "one line for the missing asset, none for calls on the idle animator";

  a->runtimeAnimatorController = AnimatorController::Load("Robot");
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "a controller assigned later takes over";
  EXPECT_TRUE(log_.Has("AnimatorController \"Robot\": state \"Death\": behaviour No.Such.Behaviour: unknown state "
                       "behaviour type \"No.Such.Behaviour\""));
}

// The expected value is frames / 32 x time scale x animator speed / 2 s. For animator speed 2 that
// is 1 x 1 x 2 / 2 = 1.0; the real-time case leaves out the time scale, giving 1 / 2 = 0.5.
TEST_F(Animators, NormalisedTimeCountsScaledGameTimeOverTheStateLength) {
  struct Case {
    const char* name;
    float timeScale;
    AnimatorUpdateMode mode;
    float speed;
    int frames;
    float expected;
  };
  const std::vector<Case> cases = {
      // The state is 2 s long; 32 frames are 1 s.
      {"time scale 1", 1, AnimatorUpdateMode::Normal, 1, 32, 0.5f},
      {"reaches 1 after its length", 1, AnimatorUpdateMode::Normal, 1, 64, 1.0f},
      {"keeps counting past the end", 1, AnimatorUpdateMode::Normal, 1, 96, 1.5f},
      {"time scale 0 holds it", 0, AnimatorUpdateMode::Normal, 1, 32, 0},
      {"half time scale", 0.5f, AnimatorUpdateMode::Normal, 1, 32, 0.25f},
      {"real-time animator ignores the scale", 0, AnimatorUpdateMode::UnscaledTime, 1, 32, 0.5f},
      {"animator speed 2", 1, AnimatorUpdateMode::Normal, 2, 32, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Animator* a = Make();
    a->updateMode = c.mode;
    a->speed = c.speed;
    Time::SetTimeScale(c.timeScale);
    // Started before the world has run a frame, so the measurement begins at exactly 0.
    a->CrossFade("ShipToRobot", 0);
    AnimatorStateInfo now = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(now.IsName("ShipToRobot")) << "a zero-length fade switches at once";
    EXPECT_FLOAT_EQ(now.normalizedTime, 0);
    EXPECT_FLOAT_EQ(now.length, 2);
    world.Run(c.frames, kFrame);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, c.expected, 1e-4);
    Time::SetTimeScale(1);
    // The cases share one world; switching the object off keeps finished animators from running on
    // in later cases.
    a->gameObject()->SetActive(false);
  }
}

TEST_F(Animators, TimedCrossFadeKeepsTheOldStateCurrentUntilItEnds) {
  Animator* a = Make();
  world.Run(1, kFrame);
  a->CrossFadeInFixedTime("ShipToRobot", 0.5f);
  EXPECT_TRUE(a->IsInTransition(0));
  world.Run(8, kFrame);  // 0.25 s
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("ShipToRobot"));
  // 8 frames are 0.25 s, and 0.25 / 2 s is 0.125: the target's time runs from the start of the
  // fade, not from its end.
  EXPECT_NEAR(a->GetNextAnimatorStateInfo(0).normalizedTime, 0.125f, 1e-5) << "the target already plays";

  Time::SetTimeScale(0);
  world.Run(50, kFrame);
  EXPECT_TRUE(a->IsInTransition(0)) << "a frozen game holds the fade";
  Time::SetTimeScale(1);

  // 8 + 7 = 15 frames are 0.46875 s, just short of the 0.5 s fade. The next frame reaches it
  // exactly, and the 50 frozen frames count for nothing.
  world.Run(7, kFrame);
  EXPECT_TRUE(a->IsInTransition(0));
  world.Run(1, kFrame);  // 0.5 s in all
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("ShipToRobot"));
  // The state keeps the time it gathered during the fade, 0.5 / 2 s, and does not restart when it
  // becomes current.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4);
  EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "");

  // A normalised fade lasts that part of the current state's length: 0.5 x 2 s.
  a->CrossFade("Idle", 0.5f);
  // The fade lasts 1 s, which is 32 frames, so it must still be running after 31.
  world.Run(31, kFrame);
  EXPECT_TRUE(a->IsInTransition(0));
  world.Run(1, kFrame);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// Compares the whole journal after single frames, so an extra, missing or reordered call fails the
// test.
TEST_F(Animators, StateBehavioursHearEnterUpdateAndExitInsideTheAnimatorUpdate) {
  Animator* a = Make();
  world.Step(kFrame);
  EXPECT_EQ(Journal(), (Lines{"i.Enter:Idle", "i.Update:Idle"}));

  Journal().clear();
  a->SetTrigger("Go");
  world.Step(kFrame);
  // The exit comes before the enter in an instant switch, and the new state already gets its
  // update in the same frame.
  EXPECT_EQ(Journal(), (Lines{"i.Exit:Idle", "r.Enter:Run", "r.Update:Run"}));
  EXPECT_FALSE(a->GetBool("Go")) << "the transition used up the trigger";
  EXPECT_TRUE(a->GetBool("aiming")) << "fields from the file: this behaviour raises \"aiming\" on enter";

  Journal().clear();
  a->Play("Idle");
  EXPECT_TRUE(Journal().empty()) << "nothing is called from inside the game's own call";
  world.Step(kFrame);
  EXPECT_EQ(Journal(), (Lines{"r.Exit:Run", "i.Enter:Idle", "i.Update:Idle"}));

  // A timed transition: the target enters when the fade starts, the old state exits when it ends.
  a->SetTrigger("Go");
  world.Step(kFrame);
  // Meets the "Less 0.1" condition, so the exit time alone holds Run back.
  a->SetFloat("forward", 0);
  Journal().clear();
  world.Run(25, kFrame);  // Run reaches its exit time (0.5 s), then a 0.25 s fade back to Idle
  auto at = [&](const std::string& line) {
    // A line that is not found gives the journal's size as its index, which the two ASSERT_LT
    // checks below rule out before the positions are subtracted.
    return std::find(Journal().begin(), Journal().end(), line) - Journal().begin();
  };
  ASSERT_LT(at("i.Enter:Idle"), static_cast<long>(Journal().size()));
  ASSERT_LT(at("r.Exit:Run"), static_cast<long>(Journal().size()));
  // The distance is 1 for the enter line itself plus 7 frames x 2 updates, 15 in all.
  EXPECT_EQ(at("r.Exit:Run") - at("i.Enter:Idle"), 15) << "seven frames updating both states, the exit in the eighth";

  auto extra = std::make_shared<Recorder>();
  extra->label = "code";
  // A behaviour can also be attached from code. The one named in the file for Death is unknown, so
  // "code" is the only label heard in that state.
  a->AddStateBehaviour("Death", extra);
  Journal().clear();
  a->CrossFade("Death", 0);
  world.Step(kFrame);
  EXPECT_EQ(Journal(), (Lines{"i.Exit:Idle", "code.Enter:Death", "code.Update:Death"}));
  EXPECT_EQ(a->GetBehaviour<Recorder>()->label, "i") << "the first attached instance";
}

TEST_F(Animators, ParametersDampedUnknownAndResetByANewController) {
  Animator* a = Make();
  a->SetFloat("forward", 1, 0.2f, kFrame);
  float first = a->GetFloat("forward");
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 0.1f) << "eases in";
  // 100 calls of 1/32 s make 3.125 s, more than 15 times the 0.2 s damping time, so the value has
  // practically settled.
  for (int i = 0; i < 100; ++i) a->SetFloat("forward", 1, 0.2f, kFrame);
  EXPECT_NEAR(a->GetFloat("forward"), 1, 1e-3);
  a->SetFloat("forward", 0.25f, 0, kFrame);
  EXPECT_FLOAT_EQ(a->GetFloat("forward"), 0.25f) << "no damping time: set at once";

  a->SetInteger("weaponType", 3);
  EXPECT_EQ(a->GetInteger("weaponType"), 3);
  EXPECT_TRUE(a->GetBool("onGround")) << "the file's default";
  a->SetBool("nope", true);
  a->SetBool("nope", false);
  a->SetInteger(Animator::StringToHash("forward"), 1);
  // Two calls with the same unknown name give one line, so a mistake repeated each frame does not
  // flood the log.
  EXPECT_EQ(log_.Count("Animator on 'hero': parameter 'nope' does not exist"), 1);
  EXPECT_TRUE(log_.HasFragment("is a float, not a int"));
  a->Play("Fly");
  EXPECT_TRUE(log_.Has("Animator on 'hero': state 'Fly' could not be found"));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "an unknown state changes nothing";

  a->runtimeAnimatorController = AnimatorController::Load("SwimmingAnimator");
  // IsName also accepts the name with its layer in front.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Swim"));
  EXPECT_FLOAT_EQ(a->GetFloat("forward"), 0.5f) << "a new controller starts from its own defaults";
  EXPECT_FALSE(a->HasParameter("weaponType"));
}

namespace {
// Records the order of its own Update and the animation callbacks.
class Hook : public Component {
  NAVAL_COMPONENT(Hook, Component)
 public:
  void Update() override { Journal().push_back("Update"); }
  void OnAnimatorMove() override {
    // Records the animator's time as seen inside the callback, which shows whether the state had
    // already advanced when it was called.
    Journal().push_back("Move:" + std::to_string(GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).normalizedTime));
  }
  void OnAnimatorIK(int layer) override { Journal().push_back("IK" + std::to_string(layer)); }
};
NAVAL_REFLECT(Hook) {}
}  // namespace

TEST_F(Animators, MotionAndIKCallbacksFollowTheAnimatorUpdateEachFrame) {
  Animator* a = Make();
  a->Play("ShipToRobot");
  a->gameObject()->AddComponent<Hook>();
  // Has a disabled Hook and no Animator, so a callback sent to it would add lines to the journal
  // and break the exact comparison.
  GameObject::Create("bystander")->AddComponent<Hook>()->SetEnabled(false);
  world.Step(0.5f);
  // The frame is capped at a third of a second of game time; the state is 2 s long.
  EXPECT_EQ(Journal(), (Lines{"Update", "Move:" + std::to_string((1.0f / 3.0f) / 2.0f), "IK0"}));
  Journal().clear();
  a->SetEnabled(false);
  world.Step(kFrame);
  // The hook itself is still enabled, so its own Update goes on while the move and IK calls stop.
  EXPECT_EQ(Journal(), (Lines{"Update"})) << "a disabled animator calls nothing";
  EXPECT_EQ(world.GetSystem<AnimationSystem>().AnimatorCount(), 0);
}
