// The machine's HUD: the crosshair's auto-aim onto a nearby ship while aiming, and the enemies'
// health bar.
#include <gtest/gtest.h>

#include <functional>

#include "TransformerFixture.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/naval/AIBattleShip.h"
#include "game/naval/Health.h"
#include "game/transformer/Character.h"

using engine::Vector2;
using engine::Vector3;
using tx::TransformerWorld;

namespace {

// Half a unit of slack on each axis absorbs rounding in the camera's projection, yet is far too
// small to hide a crosshair in the wrong place.
void ExpectAt(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.5f);
  EXPECT_NEAR(actual.y, expected.y, 0.5f);
}

// The crosshair's place when nothing is locked; the unlocked cases below compare against it.
const Vector2 kCentre(engine::Screen::kDefaultWidth / 2, engine::Screen::kDefaultHeight / 2);

}  // namespace

TEST(AutoAim, LocksOnlyOntoAShipInViewAheadAndInRange) {
  struct Case {
    const char* name;
    // A function and not a fixed point, because the last case works out its position from the
    // camera, which exists only once the world does.
    std::function<Vector3(TransformerWorld&)> place;  // the ship's position, the world set up
    std::function<void(TransformerWorld&)> turn;       // after the ship is placed
    bool locked;
  };
  // The first case meets the conditions for a lock, and each later one spoils a single condition:
  // distance, the angle from the sea form's facing, or the place on screen. A failure therefore
  // points at the check that broke.
  const Case cases[] = {
      {"60 units straight ahead, mid-screen", [](TransformerWorld&) { return Vector3(0, 0, 60); }, nullptr, true},
      {"95 units ahead: too far", [](TransformerWorld&) { return Vector3(0, 0, 95); }, nullptr, false},
      {"55 degrees off the form's facing", [](TransformerWorld&) { return Vector3(0, 0, 60); },
       [](TransformerWorld& t) { t.sea->transform()->SetRotation(engine::Quaternion::Euler(0, 55, 0)); }, false},
      {"at viewport x 0.95",
       [](TransformerWorld& t) { return t.view->ViewportToWorldPoint({0.95f, 0.5f, 66}); }, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TransformerWorld t;
    // Must come before place(), since the viewport case turns a screen position into a world one
    // through the camera as it stands at that moment.
    t.Frames(1);  // the camera rig has set itself up
    const Vector3 at = c.place(t);
    AIBattleShip* ship = t.AddShip(at, true, 100);
    t.character->enemies = {engine::Ref<AIBattleShip>(ship)};
    // Most cases leave turn null, and calling an empty std::function throws, hence the test first.
    if (c.turn) c.turn(t);
    t.character->aiming = true;
    t.Frames(1);
    if (c.locked) {
      // The lock aims one unit above the ship's position, so a ship at (0, 0, 60) puts the
      // crosshair over (0, 1, 60).
      const Vector3 screen = t.view->WorldToScreenPoint(at + Vector3::up());
      ExpectAt(t.CrosshairOnScreen(), {screen.x, screen.y});
      // The length of direction tells the two outcomes apart: 1 with a lock, 10 without.
      EXPECT_NEAR(t.character->direction.magnitude(), 1, 1e-3f) << "the aim keeps the rig's forward";
    } else {
      ExpectAt(t.CrosshairOnScreen(), kCentre);
      EXPECT_NEAR(t.character->direction.magnitude(), 10, 1e-3f) << "camera forward x 10";
    }
  }
}

TEST(AutoAim, AllShipsDeadPutsTheCrosshairAtTwoThirdsNoShipsLeavesIt) {
  {
    TransformerWorld t;
    AIBattleShip* ship = t.AddShip({0, 0, 60}, true, 100);
    t.Frames(1);
    // 500 damage against 100 hit points kills the ship, so the list of enemies holds a ship but no
    // living one. That is a different case from the empty list in the second block.
    ship->myHealth->TakeDamage(500);
    t.character->aiming = true;
    t.Frames(1);
    ExpectAt(t.CrosshairOnScreen(), {kCentre.x, engine::Screen::kDefaultHeight / 1.5f});
  }
  {
    TransformerWorld t;
    t.Frames(1);
    // Moved off its usual place on purpose: a crosshair that was put back to the centre would
    // otherwise look the same as one left alone.
    t.crosshair->anchoredPosition = {100, 50};
    const Vector2 before = t.CrosshairOnScreen();
    t.character->aiming = true;
    t.Frames(3);
    ExpectAt(t.CrosshairOnScreen(), before);
  }
}

TEST(AutoAim, NotAimingLeavesTheCrosshair) {
  TransformerWorld t;
  t.AddShip({0, 0, 60}, true, 100);
  t.Frames(1);
  // The ship stands where the first lock case succeeds, so aiming is the one condition missing
  // here.
  t.crosshair->anchoredPosition = {100, 50};
  const Vector2 before = t.CrosshairOnScreen();
  t.Frames(3);
  ExpectAt(t.CrosshairOnScreen(), before);
}

TEST(EnemyBar, SumsTheLivingEnemiesOnly) {
  TransformerWorld t;
  AIBattleShip* first = t.AddShip({50, 0, 0}, true, 100);
  AIBattleShip* second = t.AddShip({-50, 0, 0}, true, 200);
  t.AddShip({0, 0, -50}, false, 300);  // an ally is not counted
  t.Frames(1);
  // The dead are left out but the damaged still count in full towards the maximum: 100 + 200 gives
  // 300, while the value is 100 + 50 = 150.
  second->myHealth->SetCurrentHealth(50);
  t.Frames(1);
  EXPECT_FLOAT_EQ(t.enemyBar->maxValue(), 300);
  EXPECT_FLOAT_EQ(t.enemyBar->value(), 150);

  first->myHealth->TakeDamage(100);
  t.Frames(1);
  EXPECT_FLOAT_EQ(t.enemyBar->maxValue(), 200) << "the bar's maximum shrinks as enemies die";
  EXPECT_FLOAT_EQ(t.enemyBar->value(), 50);
}

TEST(HullBar, ShowsTheMachinesHealthFraction) {
  TransformerWorld t;
  t.Frames(1);
  // A loss of 250 leaves three quarters, 1 - 250 / 1000.
  t.health->TakeDamage(250);
  t.Frames(1);
  EXPECT_FLOAT_EQ(t.character->healthSlider->fillAmount(), 0.75f);
}
