// The five ships of the ship selection, each sailed in the level scene as the player picked it:
// what its card says (armour stars, speed stars, handling, reload, guns) measured at the controls,
// one line of figures per ship. The cards are assets/scenes/VehicleSelection.json's; the figures
// come from Player/Ship1..5 in assets/scenes/GamePlay.json.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "LevelFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/naval/Health.h"
#include "game/naval/Missile.h"
#include "game/naval/Submarine.h"
#include "game/naval/missileL.h"

namespace level_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// What a card promises: stars out of five, and what it says of the handling.
struct Card {
  int ship;
  int speedStars;
  int armourStars;
  bool quickToPitchAndTurn;  // "quick to pitch and turn"
  float reload;              // s, where the card names it (0: the fleet's usual 3 s)
};

constexpr Card kCards[] = {
    {1, 3, 4, false, 0},  // BATTLESHIP: Speed ***, Armour ****
    {2, 3, 2, false, 0},  // SUBMARINE: Speed ***, Armour **
    {3, 5, 3, false, 0},  // FRIGATE: Speed *****, Armour ***
    {4, 4, 2, true, 0},   // ATTACK SUBMARINE: Speed ****, Armour **, quick to pitch and turn
    {5, 2, 5, false, 2},  // HEAVY CRUISER: Speed **, Armour *****, reloads in 2 s
};

// One ship's figures as measured.
struct Figures {
  float hitPoints = 0;
  float topSpeed = 0;      // units a second at full throttle
  float turnRate = 0;      // degrees of heading a second at full rudder and full way
  float pitchRate = 0;     // degrees of tilt a second at full stick (the submarines)
  float reload = 0;        // s between orders to fire, held on the trigger
  float shotsPerOrder = 0; // shells (or missiles) one order fires
};

float Heading(engine::Transform* t) {
  const Vector3 f = t->forward();
  return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
}

// Heading change from a to b, the short way round.
float Turned(float a, float b) {
  float d = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;
  return std::fabs(d);
}

class ShipFigures : public LevelFlow {
 protected:
  // The ship's figures: sailed in a level of the first mode, out in open sea away from its marks.
  Figures Measure(int ship) {
    Figures out;
    Play(1, 0, 3, true, ship);
    StartPlaying();
    Frames(2);
    GameObject* vessel = level().Ships[static_cast<size_t>(ship - 1)].get();
    EXPECT_TRUE(vessel && vessel->activeInHierarchy());
    if (!vessel) return out;
    auto* machine = vessel->transform()->parent()->gameObject()->GetComponent<Health>();
    out.hitPoints = machine ? machine->CurrentHealth() : 0;
    Submarine* sub = vessel->GetComponent<Submarine>();
    auto* body = vessel->GetComponent<engine::Rigidbody>();
    engine::Transform* t = vessel->transform();
    // Open water, well away from the level's shores and marks (a submarine already submerged).
    t->SetPosition(Vector3(3000, sub ? -30.0f : t->position().y, 3000));
    if (body) body->SetVelocity(Vector3());
    engine::ScriptedInput input;
    if (sub) {
      if (engine::Slider* throttle = sub->throtle.get()) throttle->SetValue(throttle->maxValue());
      // The pitch: full stick from level, the tilt after half a second.
      input.SetAxis("Vertical", 1);
      const float before = sub->tilt;
      Seconds(0.5f);
      out.pitchRate = std::fabs(sub->tilt - before) / 0.5f;
      input.SetAxis("Vertical", -1);
      Seconds(0.5f);
      input.SetAxis("Vertical", 0);  // level again, and under way
    } else {
      input.SetAxis("Vertical", 1);
    }
    Seconds(25);
    out.topSpeed = body ? body->velocity().magnitude() : 0;
    input.SetAxis("Horizontal", 1);
    Seconds(4);
    const float from = Heading(t);
    Seconds(1);
    out.turnRate = Turned(from, Heading(t));
    input.SetAxis("Horizontal", 0);
    input.SetAxis("Vertical", 0);
    // The trigger held down: an order on every other frame once reloaded. A new projectile is one
    // not seen in the frame before.
    std::set<const void*> seen;
    std::vector<float> launches;
    const float step = kStep;
    for (int frame = 0; frame < static_cast<int>(13.0f / step); ++frame) {
      if (frame % 2 == 0) input.PressButton("Fire1");
      else input.ReleaseButton("Fire1");
      Frames(1);
      std::set<const void*> now;
      for (missileL* shell : engine::FindObjectsOfType<missileL>()) now.insert(shell);
      for (Missile* missile : engine::FindObjectsOfType<Missile>()) now.insert(missile);
      for (const void* p : now)
        if (!seen.count(p)) launches.push_back(static_cast<float>(frame) * step);
      seen = now;
    }
    // An order's shells leave within a burst (0.3 s apart); the next order comes a reload later.
    std::vector<float> orders;
    for (float at : launches)
      if (orders.empty() || at - orders.back() > 1.0f) orders.push_back(at);
    if (orders.size() >= 2) out.reload = (orders.back() - orders.front()) / static_cast<float>(orders.size() - 1);
    if (!orders.empty()) out.shotsPerOrder = static_cast<float>(launches.size()) / static_cast<float>(orders.size());
    return out;
  }
};

TEST_F(ShipFigures, EveryShipIsAsItsCardSays) {
  std::vector<Figures> figures;
  std::printf("ship  hit points  top speed  turn deg/s  pitch deg/s  reload s  shots/order\n");
  for (const Card& card : kCards) {
    figures.push_back(Measure(card.ship));
    const Figures& f = figures.back();
    std::printf("%4d  %10.0f  %9.1f  %10.1f  %11.1f  %8.2f  %11.1f\n", card.ship, f.hitPoints, f.topSpeed, f.turnRate,
                f.pitchRate, f.reload, f.shotsPerOrder);
  }
  for (size_t i = 0; i < std::size(kCards); ++i) {
    const Card& a = kCards[i];
    const Figures& fa = figures[i];
    // Armour: 25 hit points a star over a base of 50 (the battleship's four stars are the 150 the
    // machine always had).
    EXPECT_FLOAT_EQ(fa.hitPoints, 50.0f + 25.0f * static_cast<float>(a.armourStars)) << "ship " << a.ship;
    EXPECT_NEAR(fa.reload, a.reload > 0 ? a.reload : 3.0f, 0.15f) << "ship " << a.ship;
    for (size_t j = 0; j < std::size(kCards); ++j) {
      const Card& b = kCards[j];
      const Figures& fb = figures[j];
      // More speed stars: faster, by a tenth at least; as many: within a tenth of each other.
      if (a.speedStars > b.speedStars) {
        EXPECT_GT(fa.topSpeed, fb.topSpeed * 1.1f) << "ship " << a.ship << " over ship " << b.ship;
      }
      if (a.speedStars == b.speedStars && i != j) {
        EXPECT_NEAR(fa.topSpeed, fb.topSpeed, 0.1f * fb.topSpeed) << "ships " << a.ship << " and " << b.ship;
      }
      // More armour stars: more hit points.
      if (a.armourStars > b.armourStars) {
        EXPECT_GT(fa.hitPoints, fb.hitPoints);
      }
    }
  }
  // The attack boat out-pitches and out-turns the submarine it is built on.
  EXPECT_GT(figures[3].pitchRate, figures[1].pitchRate * 1.2f);
  EXPECT_GT(figures[3].turnRate, figures[1].turnRate * 1.2f);
  // The heavy cruiser hits hardest: the most shells a minute.
  const auto perMinute = [&](size_t i) { return figures[i].shotsPerOrder * 60.0f / std::max(figures[i].reload, 0.1f); };
  for (size_t i = 0; i < 4; ++i) EXPECT_GT(perMinute(4), perMinute(i) * 1.4f) << "ship " << i + 1;
  // The frigate, the fleet's fastest, turns quicker than the slow cruiser.
  EXPECT_GT(figures[2].turnRate, figures[4].turnRate);
}

}  // namespace
}  // namespace level_test
