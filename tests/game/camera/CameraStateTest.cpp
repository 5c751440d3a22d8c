// Selecting a framing by id, and the framing easing toward the selected state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CameraFixture.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Cursor.h"
#include "game/transformer/CameraManager.h"

using namespace camtest;
using engine::Vector3;

namespace {

// One row of the selection table. The states and the flag go in before the first step and act runs
// once after it; a null act checks set-up alone. The expected field of view tells apart entries
// that share an id, which the id check cannot do.
struct SelectCase {
  const char* name;
  std::vector<CameraState> states;
  bool addDefualtAsNormal;
  std::function<void(CameraManager&)> act;  // after set-up
  std::string expectedId;
  float expectedFov;  // of the active state
};

}  // namespace

TEST(CameraStates, TableOfStateSelection) {
  const std::vector<SelectCase> cases = {
      {"set-up selects Human", {State("Ship", 50), State("Human", 40)}, false, nullptr, "Human", 40},
      {"without Human the built-in state stays", {State("Ship", 50)}, false, nullptr, "defualt", kAuthoredFov},
      {"the active id is ignored, also with a later namesake",
       {State("Human", 40), State("Human", 70)},
       false,
       [](CameraManager& c) {
         c.cameraStates[0].cameraFov = 45;  // not re-read: the switch does not happen at all
         // Re-reading the first entry would give 45 and skipping on to the namesake would give 70,
         // so the expected 40 rules out both.
         c.ChangeState("Human");
       },
       "Human",
       40},
      {"the built-in id is ignored although a listed state has it",
       {State("defualt", 10)},
       false,
       [](CameraManager& c) { c.ChangeState("defualt"); },
       "defualt",
       kAuthoredFov},
      {"the first of two equal ids is used",
       {State("Ship", 50), State("Ship", 80)},
       false,
       [](CameraManager& c) { c.ChangeState("Ship"); },
       "Ship",
       50},
      {"an unknown id keeps the active state",
       {State("Human", 40)},
       false,
       [](CameraManager& c) { c.ChangeState("Submarine"); },
       "Human",
       40},
      {"ids compare case-sensitively",
       {State("Ship", 50)},
       false,
       [](CameraManager& c) { c.ChangeState("ship"); },
       "defualt",
       kAuthoredFov},
      {"the built-in state is listed as Normal",
       {State("Human", 40)},
       true,
       [](CameraManager& c) { c.ChangeState("Normal"); },
       "Normal",
       kAuthoredFov},
      {"away and back",
       {State("Human", 40), State("Ship", 50)},
       false,
       [](CameraManager& c) {
         // Leaving Human first makes the next call a real switch, since a call that names the
         // active id is ignored.
         c.ChangeState("Ship");
         c.ChangeState("Human");
       },
       "Human",
       40},
  };
  for (const SelectCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    // Each row gets its own world and scene, so a selection or an edited list cannot carry over
    // into the next row.
    engine::World world;
    auto scene = BuildCameraScene<CameraManager>();
    // The list and the flag must be in place before the first step, because set-up runs inside it
    // and picks Human from the list.
    scene.camera->cameraStates = tc.states;
    scene.camera->addDefualtAsNormal = tc.addDefualtAsNormal;
    world.Step(kStep);
    if (tc.act) tc.act(*scene.camera);
    // The id string and the state are separate fields and must agree. With two Ships of 50 and 80
    // both ids match either way, and only the field of view shows that the first was taken.
    EXPECT_EQ(scene.camera->activeStateID, tc.expectedId);
    EXPECT_EQ(scene.camera->activeState.id, tc.expectedId);
    EXPECT_FLOAT_EQ(scene.camera->activeState.cameraFov, tc.expectedFov);
  }
}

// The built-in state keeps its own id, while the entry added to the list carries the same field of
// view under the id Normal.
TEST(CameraStates, BuiltInStateIsTakenFromTheAuthoredCamera) {
  engine::World world;
  auto scene = BuildCameraScene<CameraManager>();
  scene.camera->addDefualtAsNormal = true;
  world.Step(kStep);
  const CameraState& builtIn = scene.camera->defualtState;
  EXPECT_EQ(builtIn.id, "defualt");
  EXPECT_FLOAT_EQ(builtIn.minAngle, -5);
  EXPECT_FLOAT_EQ(builtIn.maxAngle, 60);
  EXPECT_FLOAT_EQ(builtIn.cameraFov, kAuthoredFov);
  EXPECT_FLOAT_EQ(builtIn.cameraZ, kAuthoredZ);
  // The list starts empty, so the added entry is the only one. The assertion stops the test before
  // index 0 is read from an empty list.
  ASSERT_EQ(scene.camera->cameraStates.size(), 1u);
  EXPECT_EQ(scene.camera->cameraStates[0].id, "Normal");
  EXPECT_FLOAT_EQ(scene.camera->cameraStates[0].cameraFov, kAuthoredFov);
  // Framing later moves these two transforms: the pivot takes the state's position and the holder
  // its distance along Z.
  EXPECT_EQ(scene.camera->pivot.get(), scene.pivot);
  EXPECT_EQ(scene.camera->cameraTrans.get(), scene.holder);
}

// The cursor's lock and visibility are static, so they belong to no scene and are read directly
// after the step that runs set-up.
TEST(CameraStates, LockCursorLocksAndHidesThePointerAtSetUp) {
  engine::World world;
  auto scene = BuildCameraScene<CameraManager>();
  scene.camera->lockCursor = true;
  world.Step(kStep);
  EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::Locked);
  EXPECT_FALSE(engine::Cursor::visible);
}

// The second argument sets smooth follow and the third sets controller mode. Both are written
// before or regardless of the id test, so a call that switches nothing still changes them.
TEST(CameraStates, VariantsSetTheModeFlagsEvenWhenTheStateStays) {
  engine::World world;
  auto scene = BuildCameraScene<CameraManager>();
  scene.camera->cameraStates = {State("Human", 40), State("Ship", 50)};
  world.Step(kStep);
  CameraManager& c = *scene.camera;

  c.ChangeState("Ship", true);
  EXPECT_EQ(c.activeStateID, "Ship");
  EXPECT_TRUE(c.isSmoothFollow);

  c.ChangeState("Ship", false, true);  // same id: only the flags change
  EXPECT_FALSE(c.isSmoothFollow);
  EXPECT_TRUE(c.isController);

  // An unknown id with both flags reversed: they go from false and true to true and false, so a
  // skipped write to either one would show.
  c.ChangeState("Missing", true, false);
  EXPECT_EQ(c.activeStateID, "Ship");
  EXPECT_TRUE(c.isSmoothFollow);
  EXPECT_FALSE(c.isController);
}

TEST(CameraStates, ChangeStateIsCallableByName) {
  engine::World world;
  auto scene = BuildCameraScene<CameraManager>();
  scene.camera->cameraStates = {State("Ship", 50)};
  world.Step(kStep);
  // The explicit std::string matters, since a bare literal would be handed over as a const char
  // pointer. The result tells that the call was made, and the next check that it reached the
  // switch.
  EXPECT_TRUE(scene.camera->CallMethod("ChangeState", std::string("Ship")));
  EXPECT_EQ(scene.camera->activeStateID, "Ship");
}

namespace {
// One row of the framing table: a state and the values that the camera, the holder and the pivot
// should come to rest at.
struct FramingCase {
  const char* name;
  CameraState state;
  float fov;  // where the main camera's field of view settles
  float z;    // where the camera holder's local Z settles
  Vector3 pivotPosition;
};

// The state's own values, 15, -1 and (3, 3, 3), all differ from the built-in ones, so a fall-back
// flag that is not honoured shows up in the settled framing.
CameraState WithFallbacks() {
  CameraState s = State("Fallback", 15, -1, {3, 3, 3});
  s.useDefualtFov = s.useDefualtCameraZ = s.useDefualtPosition = true;
  return s;
}
}  // namespace

// The framing settles on the state's values; each step covers step time x 5 of the way.
TEST(CameraStates, TableOfFramingTargets) {
  const std::vector<FramingCase> cases = {
      {"own values", State("A", 30, -4, {0, 1, 0}), 30, -4, {0, 1, 0}},
      {"field of view 0 is driven toward 2", State("A", 0, -4, {0, 1, 0}), 2, -4, {0, 1, 0}},
      {"field of view below 1 is driven toward 2", State("A", 0.5f, -4, {0, 1, 0}), 2, -4, {0, 1, 0}},
      {"field of view of exactly 1 is kept", State("A", 1, -4, {0, 1, 0}), 1, -4, {0, 1, 0}},
      {"built-in fall-backs", WithFallbacks(), kAuthoredFov, kAuthoredZ, {0, 0, 0}},
  };
  for (const FramingCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    engine::World world;
    auto scene = BuildCameraScene<CameraManager>();
    CameraState state = tc.state;
    // Set-up selects by the id Human. Under its own id, such as A, the row's state would stay
    // unselected and the built-in framing would be measured instead.
    state.id = "Human";
    scene.camera->cameraStates = {state};
    scene.camera->holdCamera = true;
    // Each step leaves nine tenths of the gap, so after 300 steps about 2e-14 of it remains and
    // the tolerance only has to absorb float rounding.
    world.Run(300, kStep);
    EXPECT_NEAR(scene.view->fieldOfView, tc.fov, 1e-3f);
    EXPECT_NEAR(scene.holder->localPosition().z, tc.z, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(scene.pivot->localPosition(), tc.pivotPosition), 0, 1e-3f);
    EXPECT_FLOAT_EQ(scene.holder->localPosition().x, 0) << "only the distance is driven";
  }
}

TEST(CameraStates, SwitchingEasesInsteadOfSnapping) {
  engine::World world;
  auto scene = BuildCameraScene<CameraManager>();
  scene.camera->cameraStates = {State("Human", 30, -4, {0, 1, 0})};
  world.Step(kStep);  // set-up selects Human, then the first step covers a tenth of the way
  // From 60 toward 30 the gap is -30 and a tenth of it is -3, giving 57. The holder likewise goes
  // from -6 to -5.8, and the pivot from 0 to 0.1.
  EXPECT_NEAR(scene.view->fieldOfView, 60 + (30 - 60) * 0.1f, 1e-4f);
  EXPECT_NEAR(scene.holder->localPosition().z, -6 + (-4 + 6) * 0.1f, 1e-4f);
  EXPECT_NEAR(scene.pivot->localPosition().y, 0.1f, 1e-5f);
  world.Step(kStep);
  // The second step takes a tenth of what is left, not of the first gap: 57 - 2.7 = 54.3, where a
  // constant speed would give 54.
  EXPECT_NEAR(scene.view->fieldOfView, 57 + (30 - 57) * 0.1f, 1e-4f);
}

TEST(CameraStates, WithoutAMainCameraSetUpStopsWithItsErrorLine) {
  engine::World world;
  engine::LogCapture log;
  // Quiet mode is static, so it is switched back before the checks and does not spill into later
  // tests. The capture still receives the lines while it is on.
  engine::Log::SetQuiet(true);
  auto scene = BuildCameraScene<CameraManager>();
  // The tag must go before the first step, because that is when set-up looks for the main camera.
  scene.view->gameObject()->SetTag("Untagged");
  // With the body 10 units ahead, a follow step would pull the root off the origin. Without that
  // distance, a root at zero would prove nothing.
  scene.body->transform()->SetLocalPosition({0, 0, 10});
  world.Run(5, kStep);
  engine::Log::SetQuiet(false);
  EXPECT_TRUE(log.Has("There is No Camera Taged as Main Camera"));
  EXPECT_FALSE(scene.camera->rigReady());
  EXPECT_EQ(scene.root->transform()->position(), Vector3::zero()) << "no step runs without a rig";
  EXPECT_EQ(scene.view->fieldOfView, kAuthoredFov);
}

TEST(CameraStates, AMainCameraWithoutHolderAndPivotIsReported) {
  engine::World world;
  engine::LogCapture log;
  engine::Log::SetQuiet(true);
  auto scene = BuildCameraScene<CameraManager>();
  // The camera keeps its tag and is still found, so it is the missing parents above it that make
  // set-up fail.
  scene.view->transform()->SetParent(nullptr);
  world.Run(2, kStep);
  engine::Log::SetQuiet(false);
  // Two steps but one error: the failed set-up is not reported again on each step.
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.HasFragment("Camera Rig"));
  EXPECT_FALSE(scene.camera->rigReady());
}

TEST(CameraStates, SingeltonIsTheLastCreatedAndFallsBackToTheScene) {
  engine::World world;
  auto first = BuildCameraScene<CameraManager>();
  EXPECT_EQ(CameraManager::singelton(), first.camera);
  engine::GameObject* second = engine::GameObject::Create("Second Rig");
  // The newer manager is returned before any step has run, so adding the component is enough to
  // record it.
  auto* later = second->AddComponent<CameraManager>();
  EXPECT_EQ(CameraManager::singelton(), later);
  engine::Destroy(second);
  world.Step(kStep);
  EXPECT_EQ(CameraManager::singelton(), first.camera) << "the recorded one is gone: search the scene";
}
