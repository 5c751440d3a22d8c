#pragma once
// What the player feels of a fight: a hit taken flashes red at the screen's edges and marks the
// side the shot came from on a ring round the middle of the screen; a hit given shows a marker
// round the crosshair (red for the blow that kills) and the struck enemy's health bar under it.
//
// Put it with a Canvas on an object of its own; it builds its pieces under that object. Any loss of
// the player's health flashes (AllRef's PlayerHealth, watched each frame); the direction comes from
// the shooters, who report where they fired from (PlayerHitFrom), and the hits given from the
// robot's gun (TargetHit). It only shows: nothing in play reads it.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class HitFeedback : public engine::Behaviour {
  NAVAL_COMPONENT(HitFeedback, engine::Behaviour)

 public:
  // Seconds each sign stays: the red flash, a direction mark, the hit marker, the enemy's bar.
  static constexpr float kFlashSeconds = 0.6f;
  static constexpr float kDirectionSeconds = 1.5f;
  static constexpr float kMarkerSeconds = 0.25f;
  static constexpr float kEnemyBarSeconds = 2.0f;
  static constexpr int kDirections = 4;  // shooters marked at once

  // The level's, or null (a scene without one shows nothing).
  static HitFeedback* Instance();

  // The player was struck by a shot fired from `from` (world position).
  void PlayerHitFrom(const engine::Vector3& from);
  // The player's shot struck something with `current` of its `starting` hit points left.
  void TargetHit(float current, float starting);

  // What shows now, for tests: 0..1 strengths.
  float flash() const { return flash_; }
  float marker() const { return marker_; }
  bool markerKilled() const { return markerKilled_; }
  float enemyBarShown() const { return enemyBarLeft_; }
  float enemyBarFill() const { return enemyBarFill_; }
  // The strongest direction mark: its bearing (degrees from the view's forward, clockwise seen from
  // above, so 90 is the right) and strength; strength 0 when none shows.
  float directionBearing() const;
  float directionStrength() const;

  void Awake() override;
  void Update() override;

 private:
  struct Direction {
    engine::Vector3 from;
    float left = 0;  // seconds
    std::array<engine::Ref<engine::RectTransform>, 3> pieces;  // a short arc on the ring
  };

  void Build();
  void ShowFlash();
  void ShowDirections();
  void ShowMarker();
  void ShowEnemyBar();
  float BearingOf(const engine::Vector3& from) const;
  engine::Vector2 CrosshairInCanvas() const;

  static engine::PerWorld<engine::Ref<HitFeedback>> _instance;

  float flash_ = 0;
  float lastHealth_ = -1;  // the player's health last frame; -1 before the first
  std::array<Direction, kDirections> directions_;
  float marker_ = 0;
  bool markerKilled_ = false;
  float enemyBarLeft_ = 0;
  float enemyBarFill_ = 0;

  std::vector<engine::Ref<engine::Image>> edges_;  // the vignette's strips, outermost first per edge
  std::array<engine::Ref<engine::RectTransform>, 4> markerPieces_;
  engine::Ref<engine::RectTransform> enemyBar_;
  engine::Ref<engine::Image> enemyBarFillImage_;
};
