// The walking robot as the player sees it: it wears the robot model (not boxes), keeps its collider
// pieces, plays the model's clips where its animator's states say, and its pieces and drawn bones
// stay together until death, when the pieces lead.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TransformerFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ModelAnimation.h"
#include "game/transformer/Character.h"
#include "game/transformer/TransformationModel.h"
#include "game/transformer/mtp/InputHadler.h"
#include "game/transformer/mtp/StatesManager.h"

using engine::HumanBodyBones;
using engine::Quaternion;
using engine::Transform;
using tx::TransformerWorld;

namespace {

// Poses are judged on two separate trees under the robot: the drawn bones, looked up here through
// the animator, and the collider pieces, found by name under their own Hips. Turns are measured as
// angles from the identity rotation, which stands for a bone at rest. Each test builds its own
// TransformerWorld, brings the robot ashore or starts a change of form, and reads the bones after
// stepping frames.
Transform* Bone(TransformerWorld& t, HumanBodyBones bone) { return t.robotStates->anim->GetBoneTransform(bone); }

// `root` or the first of its descendants called `name`.
Transform* Named(Transform* root, const std::string& name) {
  if (root->gameObject()->name == name) return root;
  // One child's whole branch is searched before the next child, so of two equal names the one in
  // the earlier branch wins, however deep it lies. Null means that no branch had it.
  for (Transform* child : root->children())
    if (Transform* t = Named(child, name)) return t;
  return nullptr;
}

// The largest turn of `bone` away from its rest over `frames` frames.
float LargestTurn(TransformerWorld& t, HumanBodyBones bone, int frames) {
  float largest = 0;
  // The peak is kept because a swinging limb passes through rest: turns of 5, 18 and 2 degrees
  // give 18, where the last frame alone would give 2. The angle has no sign, so forward and
  // backward swings count alike. The world moves on by `frames` with each call.
  for (int i = 0; i < frames; ++i) {
    t.Frames(1);
    largest = std::max(largest, Quaternion::Angle(Bone(t, bone)->localRotation(), Quaternion::identity()));
  }
  return largest;
}

}  // namespace

TEST(RobotLook, WearsTheModelAndKeepsItsColliderPieces) {
  TransformerWorld t;
  t.RobotAshore(20, 0);
    Transform* body = t.robot->transform()->Find("RobotModel(Clone)/Body");
  ASSERT_NE(body, nullptr);
  Transform* hips = Bone(t, HumanBodyBones::Hips);
  ASSERT_NE(hips, nullptr);
  // The model holds two objects called Hips, one under Body for drawing and one beside Body for
  // the colliders, so the parent tells which of them the animator found.
  EXPECT_EQ(hips->parent(), body) << "the animator drives the model's bones";
  Transform* hand = Bone(t, HumanBodyBones::RightHand);
  ASSERT_NE(hand, nullptr);
  EXPECT_NE(hand->Find("Weapon Holder"), nullptr) << "the gun sits in the model's hand";
  // lossyScale includes the scale of every parent, so 1 here means that any scaling of the body or
  // hand is cancelled out by the time it reaches the holder.
  EXPECT_NEAR(hand->Find("Weapon Holder")->lossyScale().x, 1, 1e-3f) << "at its own size";

  int modelMeshes = 0, primitives = 0;
  // Passing true takes in inactive objects as well, so a primitive that is merely hidden still
  // counts.
  for (const engine::MeshFilter* f : t.robot->GetComponentsInChildren<engine::MeshFilter>(true)) {
    if (!f->mesh || f->transform()->IsChildOf(hand)) continue;  // the held gun is its own template
    const std::string& name = f->mesh->name;
    // rfind with position 0 can match only at the start, which makes this a test for the prefix.
    if (name.rfind("robot#", 0) == 0) ++modelMeshes;
    if (name == "Cube" || name == "Sphere" || name == "Cylinder") ++primitives;
  }
  EXPECT_GE(modelMeshes, 21) << "a mesh on every bone";
  EXPECT_EQ(primitives, 0) << "no boxes left of the old body";

  // The search starts at the collider Hips, not at Body. The count is 3 single pieces plus 2 each
  // of upper arm, lower arm, upper leg and lower leg: 3 + 8 = 11.
  const auto boxes = t.robot->transform()->Find("RobotModel(Clone)/Hips")->GetComponentsInChildren<engine::BoxCollider>(true);
  EXPECT_EQ(boxes.size(), 11u) << "hips, chest, head, two of each arm and leg piece";
  for (const engine::BoxCollider* box : boxes) {
    // While the robot lives its pieces must neither block other bodies, being triggers, nor fall
    // under gravity, being kinematic.
    EXPECT_TRUE(box->isTrigger()) << box->gameObject()->name;
    const auto* piece = box->GetComponent<engine::Rigidbody>();
    ASSERT_NE(piece, nullptr) << box->gameObject()->name;
    EXPECT_TRUE(piece->isKinematic()) << box->gameObject()->name;
  }
}

TEST(RobotLook, EachStatePlaysItsClip) {
  TransformerWorld t;
  t.RobotAshore(20, 0);
  EXPECT_LT(LargestTurn(t, HumanBodyBones::LeftUpperLeg, 40), 3) << "standing: the legs keep still";
  EXPECT_GT(LargestTurn(t, HumanBodyBones::Chest, 120), 2) << "standing: the idle's breathing";

  t.input.SetAxis("Vertical", 1);
  EXPECT_GT(LargestTurn(t, HumanBodyBones::LeftUpperLeg, 40), 15) << "walking: the legs swing";
  const float walkBob = Bone(t, HumanBodyBones::Hips)->localPosition().y;
  t.input.SetAxis("Vertical", 0);
  t.Seconds(0.5f);
  EXPECT_NE(walkBob, Bone(t, HumanBodyBones::Hips)->localPosition().y) << "standing again: the hips back at rest";

  t.robotInput->MyInputAim();
  t.Seconds(0.5f);
  ASSERT_TRUE(t.robotStates->states.isAiming);
  Transform* arm = Bone(t, HumanBodyBones::RightUpperArm);
  Transform* elbow = Bone(t, HumanBodyBones::RightLowerArm);
  // The direction runs from shoulder to elbow. A dot product above 0.5 puts it within 60 degrees
  // of the robot's forward, while an arm hanging straight down would give about 0.
  const engine::Vector3 along = elbow->position() - arm->position();
  EXPECT_GT(engine::Vector3::Dot(along.normalized(), t.robot->transform()->forward()), 0.5f) << "aiming: the arm raised forward";
  t.robotInput->MyInputAim();

  // Swimming lays the body forward in the water.
  TransformerWorld sea;
  sea.RobotAshore(6, 180);
  sea.input.SetAxis("Vertical", 1);
  // The loop ends at the first swimming frame or after 240 frames, and the assertion below tells
  // the two apart.
  for (int i = 0; i < 240 && sea.robotStates->curState != MTP::CharStates::swimming; ++i) sea.Frames(1);
  ASSERT_EQ(sea.robotStates->curState, MTP::CharStates::swimming);
  // The state changes before the pose has caught up, so the body gets ten frames to tip forward.
  sea.Frames(10);
  EXPECT_GT(Quaternion::Angle(Bone(sea, HumanBodyBones::Hips)->localRotation(), Quaternion::identity()), 45);
}

TEST(RobotLook, PiecesFollowTheBonesUntilDeathThenLeadThem) {
  TransformerWorld t;
  t.RobotAshore(20, 0);
  // Walking takes the bones away from rest. Standing still, pieces that never followed them could
  // pass as well.
  t.input.SetAxis("Vertical", 1);
  t.Seconds(0.4f);
  Transform* pieces = t.robot->transform()->Find("RobotModel(Clone)/Hips");
  ASSERT_NE(pieces, nullptr);
  for (HumanBodyBones b : {HumanBodyBones::Hips, HumanBodyBones::LeftUpperLeg, HumanBodyBones::RightLowerArm}) {
    Transform* bone = Bone(t, b);
    Transform* piece = Named(pieces, bone->gameObject()->name);
    ASSERT_NE(piece, nullptr) << bone->gameObject()->name;
    // World rotations are compared because the two trees hang from different parents.
    EXPECT_LT(Quaternion::Angle(piece->rotation(), bone->rotation()), 0.5f) << bone->gameObject()->name;
  }
  EXPECT_LT((pieces->position() - Bone(t, HumanBodyBones::Hips)->position()).magnitude(), 1e-3f);

  t.robotStates->EnableRagdoll();
  // With the animator off no clip poses the bones any more, so what they show next has to come
  // from the pieces.
  t.robotStates->anim->SetEnabled(false);
  pieces->SetRotation(Quaternion::Euler(-70, 0, 0));  // as a fall would leave it
  t.Frames(1);
  Transform* hips = Bone(t, HumanBodyBones::Hips);
  // The bone is compared with where the piece is now, not with the -70 degrees set above, since
  // the piece may move during the frame.
  EXPECT_LT(Quaternion::Angle(hips->rotation(), pieces->rotation()), 0.5f) << "the drawn body lies as its pieces do";
  EXPECT_LT((pieces->position() - hips->position()).magnitude(), 1e-3f);
}

TEST(RobotLook, TheTransformationFoldsTheRobotModel) {
  TransformerWorld t;
  t.Seconds(3);
  t.character->ChangeToTransfomer();
  auto* model = t.demo->GetComponent<TransformationModel>();
  ASSERT_NE(model, nullptr);
  ASSERT_TRUE(model->figure);
  Transform* hips = model->figure->transform()->Find("Hips");
  ASSERT_NE(hips, nullptr);
  t.Frames(2);
  // The same angle is read at both ends of the change: above 60 degrees two frames in, below 5
  // once transforming() is false.
  EXPECT_GT(Quaternion::Angle(hips->localRotation(), Quaternion::identity()), 60) << "at first the ship form, lying";
  while (t.character->transforming()) t.Frames(1);
  EXPECT_LT(Quaternion::Angle(hips->localRotation(), Quaternion::identity()), 5) << "at the end the robot, standing";
}
