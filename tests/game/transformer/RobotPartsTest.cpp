// The pieces the robot is built from, each on its own: the weapon catalogue, the recoil curves,
// the animator's state bool, the third-person controller's profiles and the wolf switcher's clock.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/transformer/CharacterManager.h"
#include "game/transformer/TPSController.h"
#include "game/transformer/mtp/ChangeStateBool.h"
#include "game/transformer/mtp/ResourcesManager.h"
#include "game/transformer/mtp/RunTimeReferences.h"
#include "game/transformer/mtp/Weapon.h"

namespace {

// The object's name and the weapon's id are the same text, but two weapons may share it, which the
// catalogue test relies on.
MTP::Weapon* MakeWeapon(const char* id, int magazine = 30) {
  auto* w = engine::GameObject::Create(id)->AddComponent<MTP::Weapon>();
  w->id = id;
  w->magazineAmmo = magazine;
  return w;
}

}  // namespace

TEST(WeaponCatalogue, FindsTheFirstOfAnIdAndNothingForAnUnknownOne) {
  engine::World world;
  engine::GameObject* arsenal = engine::GameObject::Create("Arsenal");
  auto* made = arsenal->AddComponent<MTP::RunTimeReferences>();
  auto* catalogue = arsenal->AddComponent<MTP::ResourcesManager>();
  // Linked before Init, which empties the list of made guns through this reference.
  catalogue->runTime = made;
  MTP::Weapon* first = MakeWeapon("laser", 40);
  // The same id with a smaller magazine, so that a lookup returning the later entry would be
  // noticed.
  MTP::Weapon* namesake = MakeWeapon("laser", 10);
  MTP::Weapon* plasma = MakeWeapon("plasma");
  catalogue->all_Weapons = {engine::Ref<MTP::Weapon>(first), engine::Ref<MTP::Weapon>(namesake),
                            engine::Ref<MTP::Weapon>(plasma)};
  // Puts one gun in the list before Init; without it the check for an empty list would pass even
  // if Init cleared nothing.
  made->WeaponToRunTimeWeapons(plasma);
  catalogue->Init();
  EXPECT_TRUE(made->runtime_weapons.empty()) << "set-up forgets the guns made before";
  EXPECT_EQ(catalogue->GetWeapon("laser"), first);
  EXPECT_EQ(catalogue->GetWeapon("plasma"), plasma);
  EXPECT_EQ(catalogue->GetWeapon("rocket"), nullptr);

  // The new gun starts with a full magazine, 40 from its weapon, and 60 rounds carried, a number
  // this test does not set.
  auto rw = made->WeaponToRunTimeWeapons(first);
  EXPECT_EQ(rw->curAmmo, 40);
  EXPECT_EQ(rw->curCarrying, 60);
  ASSERT_EQ(made->runtime_weapons.size(), 1u);
  // Takes the given gun out of the list again, as the empty list afterwards shows.
  made->RutimeWeapon(rw);
  EXPECT_TRUE(made->runtime_weapons.empty());
}

TEST(AnimationCurves, ReadStraightBetweenKeysAndHoldBeyondThem) {
  // Sorted, the keys are (0, 0), (0.5, 1) and (1, -1). At 0.25 the value is halfway from 0 to 1,
  // so 0.5; at 0.75 it is halfway from 1 to -1, so 0. Before the first key and after the last, the
  // nearest key's value holds.
  const engine::AnimationCurve curve({{0.5f, 1}, {0, 0}, {1, -1}});  // keys out of order
  EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0);
  EXPECT_FLOAT_EQ(curve.Evaluate(3), -1);
  // A curve without keys reads as 0 instead of failing.
  EXPECT_FLOAT_EQ(engine::AnimationCurve().Evaluate(1), 0);
}

// The behaviour keeps a state of its own. Entering Draw writes it to the animator; leaving flips
// it without writing. So the first entry writes true, the exit turns the stored value to false,
// and the second entry writes that false.
TEST(ChangeStateBool, WritesOnEntryAndFlipsItselfOnExitWhenAsked) {
  engine::World world;
  auto controller = engine::AnimatorController::FromJson(
      R"({"parameters": [{"name": "armed", "type": "bool"}],
          "states": [{"name": "Idle", "loop": true},
                     {"name": "Draw", "loop": true,
                      "behaviours": [{"type": "MTP.ChangeStateBool", "stateName": "armed", "state": true,
                                      "resetOnExit": true}]}]})",
      "test");
  ASSERT_TRUE(controller);
  auto* anim = engine::GameObject::Create("Body")->AddComponent<engine::Animator>();
  anim->runtimeAnimatorController = controller;
  // Lets the animator settle in Idle first, so that the Play below is a real change of state.
  anim->UpdateStates(0.1f);
  anim->Play("Draw");
  anim->UpdateStates(0.1f);
  EXPECT_TRUE(anim->GetBool("armed"));
  anim->Play("Idle");
  anim->UpdateStates(0.1f);
  EXPECT_TRUE(anim->GetBool("armed")) << "leaving does not touch the animator's bool";
  anim->Play("Draw");
  anim->UpdateStates(0.1f);
  EXPECT_FALSE(anim->GetBool("armed")) << "the next entry writes the opposite";
}

TEST(TPSProfiles, DefaultLookupAndUnknownIds) {
  engine::World world;
  engine::GameObject* form = engine::GameObject::Create("Walker");
  auto* tps = form->AddComponent<TPSController>();
  EXPECT_EQ(TPSController::TPS(), tps);
  // Adds the default profile to the list and also makes it the current one.
  tps->DefualtState();
  ASSERT_EQ(tps->charStates.size(), 1u);
  EXPECT_EQ(tps->currentState.stateId, "Normal");
  EXPECT_FLOAT_EQ(tps->currentState.moveSpeed, 9);
  EXPECT_FLOAT_EQ(tps->currentState.turnSpeed, 10);
  EXPECT_FLOAT_EQ(tps->currentState.jumpPower, 5);

  tps->charStates.push_back({"Aiming", 4, 6, 0});
  // The same id again with other numbers, to show that the search stops at the first match.
  tps->charStates.push_back({"Aiming", 1, 1, 0});
  tps->ChangeState("Sprint");
  EXPECT_EQ(tps->activeStateID, "Normal") << "an unknown id changes nothing";
  tps->ChangeState("Aiming");
  EXPECT_FLOAT_EQ(tps->currentState.moveSpeed, 4) << "the first of two equal ids";
  // The lookup returns an empty profile, not a null, so callers recognise an unknown id by its
  // empty stateId.
  EXPECT_TRUE(tps->GetSate("Sprint").stateId.empty());
}

TEST(CharacterManager, RunsOnlyItsCooldownClock) {
  engine::World world;
  auto* manager = engine::GameObject::Create("Wolf")->AddComponent<CharacterManager>();
  // 116 frames of 0.025 s make 2.9 s and the four after them complete 3.0 s, so the clock has to
  // run out in that last tenth of a second.
  world.Run(116, 0.025f);
  EXPECT_FALSE(manager->canTransform);
  world.Run(4, 0.025f);
  EXPECT_TRUE(manager->canTransform);
}
