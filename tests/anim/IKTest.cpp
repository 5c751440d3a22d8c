// The humanoid rig: bones found by name (also through an avatar file and after the model is put
// under the animator), IK goals reaching, weighting and releasing, and the look-at.
#include <gtest/gtest.h>

#include "AnimTestAssets.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/World.h"
#include "tests/support/ExpectNear.h"

using namespace engine;

namespace {
// Sets the right-hand goal (and look-at) in the IK pass, as the game's hand IK does.
class HandIK : public Component {
  NAVAL_COMPONENT(HandIK, Component)
 public:
  Vector3 goal;
  Quaternion goalRotation;
  float weight = 1;
  float lookWeight = 0;
  float lookClamp = 0.5f;
  Vector3 lookAt;
  // Sends the goals and weights again on each pass, so a test changes the public fields and steps
  // the world once to see the effect.
  void OnAnimatorIK(int) override {
    auto* a = GetComponent<Animator>();
    a->SetIKPosition(AvatarIKGoal::RightHand, goal);
    a->SetIKRotation(AvatarIKGoal::RightHand, goalRotation);
    a->SetIKPositionWeight(AvatarIKGoal::RightHand, weight);
    a->SetIKRotationWeight(AvatarIKGoal::RightHand, weight);
    a->SetLookAtPosition(lookAt);
    a->SetLookAtWeight(lookWeight, 0, 1, 0, lookClamp);
  }
};
NAVAL_REFLECT(HandIK) {}

Transform* Child(Transform* parent, const char* name, Vector3 local) {
  GameObject* go = GameObject::Create(name);
  // Parented without keeping the world position; the offset set next is relative to the parent.
  go->transform()->SetParent(parent, false);
  go->transform()->SetLocalPosition(local);
  return go->transform();
}

// A T-posed robot: shoulder at 1.5 up, upper arm 0.3 long, forearm 0.3 long along +X; head at 1.7.
struct Rig {
  // The offsets add up along the chain: the hand ends at x = 0.1 + 0.1 + 0.3 + 0.3 = 0.8 and y = 1
  // + 0.4 + 0.1 = 1.5. Another hand name gives a rig whose hand needs an avatar file to be found.
  explicit Rig(const char* handName = "RightHand") {
    root = GameObject::Create("robot");
    Transform* hips = Child(root->transform(), "Hips", {0, 1, 0});
    Transform* chest = Child(hips, "Chest", {0, 0.4f, 0});
    head = Child(chest, "Head", {0, 0.3f, 0});
    Transform* shoulder = Child(chest, "RightShoulder", {0.1f, 0.1f, 0});
    upper = Child(shoulder, "RightUpperArm", {0.1f, 0, 0});
    lower = Child(upper, "RightLowerArm", {0.3f, 0, 0});
    hand = Child(lower, handName, {0.3f, 0, 0});
  }
  GameObject* root;
  Transform *head, *upper, *lower, *hand;
};

using test_support::ExpectNear;

class Rigs : public ::testing::Test {
 protected:
  World world;
};
}  // namespace

// The upper arm starts at (0.2, 1.5, 0) and the arm is 0.6 long. A goal at z = 3 is therefore met
// at (0.2, 1.5, 0.6), the arm straight toward it. Half weight lands midway between the rest
// position (0.8, 1.5, 0) and the goal (0.4, 1.5, 0.2), at (0.6, 1.5, 0.1).
TEST_F(Rigs, HandGoalsReachWeighAndReleaseWithoutChangingBoneLengths) {
  Rig rig;
  auto* animator = rig.root->AddComponent<Animator>();
  auto* ik = rig.root->AddComponent<HandIK>();
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::RightHand), rig.hand);
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftHand), nullptr) << "this rig has no left arm";
  const Vector3 rest = rig.hand->position();
  ExpectNear(rest, {0.8f, 1.5f, 0}, 1e-5f);
  const Vector3 shoulderJoint = rig.upper->position();

  struct Case {
    const char* name;
    Vector3 goal;
    float weight;
    Vector3 expected;
  };
  const std::vector<Case> cases = {
      {"within reach", {0.5f, 1.4f, 0.3f}, 1, {0.5f, 1.4f, 0.3f}},
      {"half weight goes halfway from the pose", {0.4f, 1.5f, 0.2f}, 0.5f, {0.6f, 1.5f, 0.1f}},
      {"out of reach stretches toward it", {0.2f, 1.5f, 3}, 1, {0.2f, 1.5f, 0.6f}},
      {"weight 0 leaves the pose", {0, 0, 0}, 0, rest},
  };
  // One rig goes through all cases without being reset. Weight 0 comes last and must give the rest
  // position again, so earlier solutions may not pile up in the pose.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ik->goal = c.goal;
    ik->weight = c.weight;
    ik->goalRotation = Quaternion::Euler(0, 90, 0);
    world.Step(1.0f / 60);
    ExpectNear(rig.hand->position(), c.expected, 2e-3f);
    // The solver may rotate the arm but not shift its root, and the two length checks below keep
    // the bones from stretching.
    ExpectNear(rig.upper->position(), shoulderJoint, 1e-5f);
    EXPECT_NEAR((rig.lower->position() - rig.upper->position()).magnitude(), 0.3f, 1e-4);
    EXPECT_NEAR((rig.hand->position() - rig.lower->position()).magnitude(), 0.3f, 1e-4);
    // Partial weight blends the rotation too, so the goal rotation is expected at full weight
    // alone.
    if (c.weight == 1) {
      EXPECT_LT(Quaternion::Angle(rig.hand->rotation(), ik->goalRotation), 0.1f);
    }
  }
}

// The expected turns fit a limit of 180 x (1 - clamp) degrees: 0.75 allows 45 and 1 allows none.
// For 0 and 0.5 the limit is 180 and 90, so the target at 90 degrees is reached in both.
TEST_F(Rigs, LookAtTurnsTheHeadUpToTheClampAngle) {
  struct Case {
    float clamp;
    float expectedDegrees;  // the head's turn toward a target straight to its right
  };
  for (Case c : {Case{0, 90}, Case{0.5f, 90}, Case{0.75f, 45}, Case{1, 0}}) {
    SCOPED_TRACE(c.clamp);
    Rig rig;
    rig.root->AddComponent<Animator>();
    auto* ik = rig.root->AddComponent<HandIK>();
    // Releases the hand, leaving the look-at as the only pull on the rig.
    ik->weight = 0;
    ik->lookWeight = 1;
    ik->lookClamp = c.clamp;
    ik->lookAt = rig.head->position() + Vector3(10, 0, 0);
    world.Step(1.0f / 60);
    EXPECT_NEAR(Vector3::Angle(rig.head->forward(), Vector3::forward()), c.expectedDegrees, 0.1f);
    // The first angle alone would also accept a turn to the wrong side; the angle left to the
    // target must shrink by the same amount.
    EXPECT_LE(Vector3::Angle(rig.head->forward(), Vector3::right()), 90 - c.expectedDegrees + 0.1f);
    rig.root->SetActive(false);
  }
}

TEST_F(Rigs, AvatarFileNamesTheBonesOfAModelPutUnderTheAnimatorLater) {
  test::TempAssets assets("naval_avatar_tests");
  // One usable entry beside an unknown bone and a value of the wrong type: both faults are
  // reported and the good entry still counts.
  assets.Write("anim/Robot.avatar.json", R"({"bones": {"RightHand": "hand_r", "Wing": "x", "Head": 5}})");
  LogCapture log;
  Log::SetQuiet(true);
  auto* animator = GameObject::Create("controller")->AddComponent<Animator>();
  animator->avatar = Assets::Load<Avatar>("Robot");
  ASSERT_TRUE(animator->avatar);
  EXPECT_TRUE(log.HasFragment("bones.Wing: unknown bone"));
  EXPECT_TRUE(log.HasFragment("bones.Head: expected a transform name"));
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::RightHand), nullptr) << "no model yet";

  Rig model("hand_r");
  model.root->transform()->SetParent(animator->transform(), false);
  // The same lookup gave null before the model was attached, so a failed search must not be
  // remembered.
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::RightHand), model.hand);
  // The model does have a transform called "Head", so with an avatar set there is no falling back
  // to the bone's own name.
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), nullptr) << "not mapped by this avatar";
  Log::SetQuiet(false);
}
