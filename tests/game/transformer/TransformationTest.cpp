// The player's machine switching forms: the cooldown, the transformation in between, where the new
// form comes out, and which form a lethal hit reaches.
#include <gtest/gtest.h>

#include "../../support/ExpectNear.h"
#include "TransformerFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "game/naval/Health.h"
#include "game/naval/InputManager.h"
#include "game/state/GameManager.h"
#include "game/transformer/CameraManager.h"
#include "game/transformer/Character.h"
#include "game/transformer/mtp/StatesManager.h"

using engine::Vector3;
using test_support::ExpectNear;
using tx::TransformerWorld;

// The clock is set by whole frames: 116 frames of 0.025 s give 2.9 s, just short of the 3 s
// cooldown, and four more reach it. The same request is made on both sides of that limit, so time
// is the one thing that differs between them.
TEST(Transformation, RefusedAt2_9SecondsAcceptedAt3) {
  TransformerWorld t;
  t.Frames(116);  // 2.9 s since the level started
  // Emptied first, so the "T" checked after the call can only have been written by that call. The
  // refusal must come after the input is reported, since the training steps read this same field.
  InputManager::Instance()->currentInput.clear();
  t.character->ChangeToTransfomer();
  EXPECT_EQ(InputManager::Instance()->currentInput, "T") << "a refused request still reports the input";
  EXPECT_FALSE(t.character->change);
  EXPECT_TRUE(t.sea->activeSelf());
  EXPECT_FALSE(t.log.Has("ShipToRobot"));

  t.Frames(4);  // 3.0 s
  t.character->ChangeToTransfomer();
  EXPECT_TRUE(t.character->change);
  // Index 1 is the robot in the fixture's controllers list, and "Humanoid" is the label at the
  // same index of controllerTypes.
  EXPECT_EQ(t.character->activeControllerIndex, 1);
  EXPECT_TRUE(t.log.Has("ShipToRobot"));
  EXPECT_EQ(t.character->currenctControllerType, "Humanoid");
  EXPECT_EQ(t.camera->activeStateID, "CharacterAiming");
}

// Follows one switch through its two halves: at the request both forms go dark and the model
// appears, and when its clip ends the model gives way to the robot. The listener counts calls, so
// an event sent early or sent twice would show.
TEST(Transformation, NoFormIsActiveWhileTheModelPlays) {
  TransformerWorld t;
  int transformed = 0;
  Character::OnTransformed.get().push_back([&](const std::string& id) {
    EXPECT_EQ(id, "T");
    ++transformed;
  });
  t.Seconds(3);
  t.character->ChangeToTransfomer();
  EXPECT_FALSE(t.sea->activeSelf());
  EXPECT_FALSE(t.robot->activeSelf());
  EXPECT_TRUE(t.demo->activeSelf());
  EXPECT_EQ(t.character->bikeAimator->GetCurrentAnimatorStateInfo(0).name, "ShipToRobot");
  // The controller and the camera target already point at the robot while it is still inactive, so
  // code that reads them during the switch gets an inactive object.
  EXPECT_EQ(t.character->currentController.get(), t.robot);
  EXPECT_EQ(t.camera->target.get(), t.robot->transform());

  // Twenty frames, well inside the clip; the next second brings the total to 1.5 s, past its 1.2
  // s.
  t.Seconds(0.5f);
  EXPECT_TRUE(t.character->transforming());
  EXPECT_EQ(transformed, 0);
  t.Seconds(1);  // the model's 1.2 s are over
  EXPECT_FALSE(t.character->transforming());
  EXPECT_EQ(transformed, 1);
  EXPECT_FALSE(t.demo->activeSelf());
  EXPECT_TRUE(t.robot->activeSelf());
  // The fixture starts with these two the other way round, 0 for the robot and 1 for the sea, so
  // both groups must have been changed.
  EXPECT_FLOAT_EQ(t.robotHud->GetComponent<engine::CanvasGroup>()->alpha, 1);
  EXPECT_FLOAT_EQ(t.seaHud->GetComponent<engine::CanvasGroup>()->alpha, 0);
}

TEST(Transformation, RobotToSeaLiftsTheShipFourUnitsWithTheRobotsVelocity) {
  TransformerWorld t;
  t.Seconds(3);
  t.TransformAndWait();
  // A second full cooldown has to pass before the way back is accepted.
  t.Seconds(3);
  auto* robotBody = t.robot->GetComponent<engine::Rigidbody>();
  const Vector3 robotAt = t.robot->transform()->position();
  // Set after the last frame and read back with no frame in between, so gravity and contacts have
  // no chance to alter it. The three different values would show a dropped or swapped component.
  robotBody->SetVelocity({3, -1, 2});

  t.character->ChangeToTransfomer();
  EXPECT_TRUE(t.log.Has("RobotToShip"));
  // Checked straight after the request: the ship is placed when the switch begins, not when the
  // model finishes. The model gets the same lifted position, so it plays where the ship will come
  // out.
  ExpectNear(t.sea->transform()->position(), robotAt + Vector3(0, Character::kSeaLift, 0));
  ExpectNear(t.demo->transform()->position(), robotAt + Vector3(0, Character::kSeaLift, 0));
  ExpectNear(t.sea->GetComponent<engine::Rigidbody>()->velocity(), {3, -1, 2});
  EXPECT_EQ(t.camera->activeStateID, "Normal");
  EXPECT_EQ(t.character->currenctControllerType, "Ship");
  // The limit of 200 frames is 5 s against a clip of 1.2 s. If the switch never ended, the checks
  // below would fail instead of the test hanging.
  for (int i = 0; i < 200 && t.character->transforming(); ++i) t.Frames(1);
  EXPECT_TRUE(t.sea->activeSelf());
  EXPECT_FALSE(t.robot->activeSelf());
  EXPECT_FLOAT_EQ(t.seaHud->GetComponent<engine::CanvasGroup>()->alpha, 1);
}

TEST(Transformation, ADeadMachineCannotTransform) {
  TransformerWorld t;
  // The cooldown is over before the hit, so death is the reason left for the refusal. The damage
  // of 5000 is far above the starting 1000.
  t.Seconds(3);
  t.health->TakeDamage(5000);
  t.character->ChangeToTransfomer();
  EXPECT_EQ(InputManager::Instance()->currentInput, "T");
  EXPECT_FALSE(t.character->change);
}

TEST(Transformation, ALethalHitInRobotFormReachesOnlyTheRobot) {
  TransformerWorld t;
  t.Seconds(3);
  t.TransformAndWait();
  // The robot was inactive until the switch ended; these frames let it run before it is hit.
  t.Frames(2);
  t.health->TakeDamage(5000);
  EXPECT_EQ(t.seaForm->dies, 0) << "the inactive sea form is not told";
  EXPECT_TRUE(t.log.Has("Trying to call Die - Character InpuHandler"));
  EXPECT_TRUE(t.log.Has("Die has run - Character InpuHandler"));
  EXPECT_TRUE(t.robotStates->states.isDead);
  // The animator has to stop and the ragdoll bodies have to leave kinematic mode, or the pose
  // would go on being driven instead of falling under physics.
  EXPECT_FALSE(t.robotStates->anim->enabled());
  EXPECT_EQ(t.camera->activeStateID, "DeathState");
  // This object is the one the fixture hands to AllRef as OnDeathUIOBJ.
  EXPECT_FALSE(t.robotHud->activeSelf());
  EXPECT_TRUE(GameManager::Instance().IsLost()) << "the level is lost with the robot";
  for (const auto& body : t.robotStates->rag_rigids) EXPECT_FALSE(body->isKinematic());
  // The gun falls away from the hand.
  const auto& gun = t.robotStates->weaponManager.curWeapon->modelInstance;
  EXPECT_EQ(gun->transform()->parent(), nullptr);
  EXPECT_NE(gun->GetComponent<engine::Rigidbody>(), nullptr);
}

// The robot's death depends on the label, not on which form is active. The first log line shows
// that the call arrived, and the absence of the second shows that it stopped before doing
// anything, so the level is not lost either.
TEST(Transformation, WithoutTheHumanoidLabelTheRobotOnlyLogs) {
  TransformerWorld t;
  t.character->controllerTypes.clear();  // the label stays "Ship" whatever form is out
  t.Seconds(3);
  t.TransformAndWait();
  t.health->TakeDamage(5000);
  EXPECT_TRUE(t.log.Has("Trying to call Die - Character InpuHandler"));
  EXPECT_FALSE(t.log.Has("Die has run - Character InpuHandler"));
  EXPECT_FALSE(t.robotStates->states.isDead);
  EXPECT_FALSE(GameManager::Instance().IsLost());
}

TEST(Transformation, ReviveRestoresHealthAndTellsEveryForm) {
  TransformerWorld t;
  t.Frames(1);
  t.health->TakeDamage(5000);
  // An assertion that ends the test, because the revive checks below would pass for a machine that
  // had never died.
  ASSERT_TRUE(t.health->IsDead());
  t.character->OnRevive();
  EXPECT_FALSE(t.health->IsDead());
  EXPECT_FLOAT_EQ(t.health->CurrentHealth(), 1000);
  EXPECT_EQ(t.seaForm->revives, 1);
}
