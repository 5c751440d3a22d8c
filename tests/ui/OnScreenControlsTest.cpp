// The on-screen stick, touch pad and HUD buttons feed the named inputs that game code reads in its
// Update, in the very frame the finger acts, and several fingers work at once.
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchPad.h"

using namespace engine;

namespace {

// What a ship's controller would read each frame.
class ControlsProbe : public Behaviour {
  NAVAL_COMPONENT(ControlsProbe, Behaviour)

 public:
  Vector2 stick, look;
  bool fire = false, fireDown = false, fireUp = false;
  void Update() override {
    stick = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    look = {Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")};
    fire = Input::GetButton("Fire1");
    fireDown = Input::GetButtonDown("Fire1");
    fireUp = Input::GetButtonUp("Fire1");
  }
};
NAVAL_REFLECT(ControlsProbe) {}

void ExpectNear(Vector2 a, Vector2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}

// Stick on the left (centre at screen (200, 150), 200 x 200), pad on the right half, fire button at
// the top right (centre (700, 500)).
struct ControlsHud : test::Hud {
  ControlsHud() {
    GameObject* canvas = MakeCanvas();
    stick = MakeControl<Joystick>(canvas, "Stick", {-200, -150}, {200, 200});
    stick->handle = MakeBox(stick->gameObject(), "Handle", {0, 0}, {60, 60})->GetComponent<RectTransform>();
    pad = MakeControl<TouchPad>(canvas, "Pad", {200, -100}, {400, 400});
    fire = MakeControl<OnScreenButton>(canvas, "Fire", {300, 200}, {100, 100});
    probe = GameObject::Create("Ship")->AddComponent<ControlsProbe>();
    Step();
  }
  Joystick* stick;
  TouchPad* pad;
  OnScreenButton* fire;
  ControlsProbe* probe;
};

}  // namespace

TEST(OnScreenControls, StickDeflectionFeedsTheMoveAxesWithinItsRange) {
  ControlsHud hud;
  const Vector2 centre{200, 150};
  int f = hud.in.TouchBegin(centre + Vector2{50, 0});
  hud.Step();
  ExpectNear(hud.probe->stick, {0.5f, 0});
  ExpectNear(hud.stick->handle->anchoredPosition, {50, 0});
  hud.in.TouchMove(f, centre + Vector2{0, 300});  // far beyond the range: full deflection
  hud.Step();
  ExpectNear(hud.probe->stick, {0, 1});
  hud.in.TouchMove(f, centre + Vector2{100, -100});
  hud.Step();
  ExpectNear(hud.probe->stick, {0.70711f, -0.70711f});
  hud.in.TouchEnd(f);
  hud.Step();
  ExpectNear(hud.probe->stick, {0, 0});
  ExpectNear(hud.stick->handle->anchoredPosition, {0, 0});

  hud.stick->axesToUse = AxisOption::OnlyHorizontal;
  f = hud.in.TouchBegin(centre + Vector2{30, 80});
  hud.Step();
  ExpectNear(hud.probe->stick, {0.3f, 0});
  hud.stick->SetEnabled(false);  // hidden while held: the ship must not keep turning
  hud.Step();
  ExpectNear(hud.probe->stick, {0, 0});
  hud.in.TouchEnd(f);
}

TEST(OnScreenControls, TouchPadMovementIsThisFramesLook) {
  ControlsHud hud;
  int f = hud.in.TouchBegin({600, 200});
  hud.Step();
  ExpectNear(hud.probe->look, {0, 0});
  hud.in.TouchMove(f, {620, 190});
  hud.Step();
  ExpectNear(hud.probe->look, {2, -1});  // pixels x 0.1
  hud.Step();                            // the finger rests
  ExpectNear(hud.probe->look, {0, 0});
  hud.pad->Xsensitivity = 0.5f;
  hud.in.TouchMove(f, {640, 190});
  hud.Step();
  ExpectNear(hud.probe->look, {1, 0});
  hud.in.TouchEnd(f);
  hud.Step();
  ExpectNear(hud.probe->look, {0, 0});
}

TEST(OnScreenControls, HudButtonIsANamedButtonAndFingersWorkTogether) {
  ControlsHud hud;
  int steer = hud.in.TouchBegin({250, 150});
  int shoot = hud.in.TouchBegin({700, 500});
  int look = hud.in.TouchBegin({500, 100});
  hud.Step();
  EXPECT_TRUE(hud.probe->fire);
  EXPECT_TRUE(hud.probe->fireDown);
  ExpectNear(hud.probe->stick, {0.5f, 0});
  hud.in.TouchMove(look, {510, 100});
  hud.Step();
  EXPECT_TRUE(hud.probe->fire);
  EXPECT_FALSE(hud.probe->fireDown);
  ExpectNear(hud.probe->look, {1, 0});
  ExpectNear(hud.probe->stick, {0.5f, 0});
  hud.in.TouchEnd(shoot);
  hud.Step();
  EXPECT_FALSE(hud.probe->fire);
  EXPECT_TRUE(hud.probe->fireUp);
  ExpectNear(hud.probe->stick, {0.5f, 0});
  hud.in.TouchEnd(steer);
  hud.in.TouchEnd(look);
}
