#pragma once
// The gun sight's mark on the sea: while the player's battleship aims, a ring floats where a shot
// now would land (BattleShip::AimPoint), and the sight's readout gives the range to it. When the
// target on the sight's bearing lies beyond what the guns can reach (the farthest the view can be
// raised to meet the sea within BattleShip::kAimRange), the ring turns red and the readout says
// "OUT OF RANGE". Hidden while the game is frozen or the machine is in another form. While the hull
// aims, its own funnel smoke (its particle systems named "Smoke") stops and clears, so it never
// drifts between the camera and the sight over the bow; it starts again once the aim is let go.
//
// Scene keys: "ring" (the mark in range), "farRing" (the mark when the target is out of reach),
// "rangeText" (the readout beside the crosshair), "bearingTolerance" (degrees off the sight's
// bearing a target still counts as sighted, 4).
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Text;
}

class BattleShip;

class AimMarker : public engine::Behaviour {
  NAVAL_COMPONENT(AimMarker, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> ring, farRing;
  engine::Ref<engine::Text> rangeText;
  float bearingTolerance = 4;

  // The farthest a shell can be sent, in flat units from the camera at `cameraHeight` over the sea
  // when the view can be raised to `topTilt` degrees below the horizon.
  static float MaxReach(float cameraHeight, float topTilt);

  // What the last frame showed (for tests and the HUD).
  bool shown() const { return shown_; }
  bool outOfRange() const { return outOfRange_; }

  void LateUpdate() override;

 private:
  void Hide();
  // Stops the smoke of `hull` (null: none), starting again the smoke of the hull stopped before.
  void ClearSmoke(BattleShip* hull);
  void OnDisable() override;
  // The player's battleship while it aims, or null.
  static BattleShip* AimingHull();
  engine::Ref<BattleShip> smokeStopped_;  // the hull whose own smoke is held back
  bool shown_ = false;
  bool outOfRange_ = false;
};
