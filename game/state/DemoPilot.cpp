#include "game/state/DemoPilot.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/naval/AIBattleShip.h"
#include "game/naval/BattleShip.h"
#include "game/naval/Health.h"
#include "game/naval/Submarine.h"
#include "game/state/Checkpoints.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "game/state/Preferences.h"
#include "game/state/checkPoint.h"

NAVAL_REFLECT(DemoPilot) {
  r.Field("levelsToPlay", &DemoPilot::levelsToPlay).Field("readingTime", &DemoPilot::readingTime);
}

DemoPilot::DemoPilot() = default;
DemoPilot::~DemoPilot() = default;

void DemoPilot::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  input_ = std::make_unique<engine::ScriptedInput>();
}

void DemoPilot::Update() {
  LevelManager* level = LevelManager::Instance();
  if (!level) return;
  if (level->Current != announcedLevel_) {
    announcedLevel_ = level->Current;
    coinsAtStart_ = Preferences::Instance().Coins();
    waited_ = 0;
    engine::Log::Info("Demo pilot: level " + std::to_string(level->Current) + ", " +
                      std::to_string(level->Objectives) + " objectives");
  }
  const float dt = engine::Time::unscaledDeltaTime();
  if (level->ended()) {
    input_->SetAxis("Vertical", 0);
    input_->SetAxis("Horizontal", 0);
    if ((waited_ += dt) < readingTime) return;
    waited_ = 0;
    const bool won = !GameManager::Instance().IsLost();
    if (won) ++levelsWon_;
    engine::Log::Info("Demo pilot: level " + std::to_string(level->Current) + (won ? " won" : " lost") + ", " +
                      std::to_string(Preferences::Instance().Coins()) + " coins, " + std::to_string(levelsWon_) +
                      " won so far");
    const bool saved = !engine::PlayerPrefs::Store().HasUnsavedChanges();
    engine::Log::Info("Demo pilot: level " + std::to_string(level->Current) + " paid " +
                      std::to_string(Preferences::Instance().Coins() - coinsAtStart_) + " coins; progress " +
                      (saved ? "saved" : "NOT saved"));
    if (levelsToPlay > 0 && levelsWon_ >= levelsToPlay) {
      engine::Log::Info("Demo pilot: done");
      engine::Application::Quit();
      SetEnabled(false);
    } else if (levelsToPlay == 0 && level->Current % 5 == 0) {
      // Soak runs play every level in turn, won or lost. The end of a chapter leads to the menu,
      // where nobody would go on: start the chapter again.
      GameManager::Instance().CurrentLevel = 1;
      level->RetryLevel();
    } else if (won || levelsToPlay == 0) {
      level->NextLevel();
    } else {
      level->RetryLevel();
    }
    return;
  }
  if (engine::Time::timeScale() == 0) {
    // The instruction panel freezes the level until it is dismissed.
    if ((waited_ += dt) < readingTime) return;
    waited_ = 0;
    level->HideInstruction();
    return;
  }
  Steer();
}

namespace {
// The player's sea form in play: the hull the player steers, or the submarine.
engine::Transform* PlayerVessel() {
  for (BattleShip* hull : engine::FindObjectsOfType<BattleShip>())
    if (!hull->AIShipController && hull->isActiveAndEnabled()) return hull->transform();
  if (Submarine* sub = engine::FindObjectOfType<Submarine>(); sub && sub->isActiveAndEnabled()) return sub->transform();
  return nullptr;
}
}  // namespace

void DemoPilot::Steer() {
  if (firing_) {
    input_->ReleaseButton("Fire1");
    firing_ = false;
  }
  engine::Transform* ship = PlayerVessel();
  if (!ship) return;
  // The nearest checkpoint still open (passed ones go away), or enemy ship still afloat.
  engine::Vector3 best;
  float bestDistance = std::numeric_limits<float>::infinity();
  bool bestIsEnemy = false;
  auto consider = [&](engine::Component* c, bool enemy) {
    float d = engine::Vector3::Distance(c->transform()->position(), ship->position());
    if (d < bestDistance) {
      bestDistance = d;
      best = c->transform()->position();
      bestIsEnemy = enemy;
    }
  };
  for (checkPoint* c : engine::FindObjectsOfType<checkPoint>()) consider(c, false);
  for (Checkpoints* c : engine::FindObjectsOfType<Checkpoints>()) consider(c, false);
  for (AIBattleShip* ai : engine::FindObjectsOfType<AIBattleShip>()) {
    BattleShip* hull = ai->battleShip.get();
    Health* health = ai->myHealth.get();
    if (hull && hull->Type == BattleShip::ShipType::Enemy && health && !health->IsDead()) consider(ai, true);
  }
  // A submarine runs on its throttle; the stick only pitches it.
  const bool submarine = ship->gameObject()->GetComponent<Submarine>() != nullptr;
  input_->SetAxis("Throttle", submarine ? 1.0f : 0.0f);
  if (!std::isfinite(bestDistance)) {
    input_->SetAxis("Vertical", 0);
    return;
  }
  engine::Vector3 toTarget = best - ship->position();
  toTarget.y = 0;
  engine::Vector3 forward = ship->forward();
  forward.y = 0;
  const float angle = engine::Vector3::SignedAngle(forward, toTarget, engine::Vector3::up());
  input_->SetAxis("Horizontal", engine::Mathf::Clamp(angle / 30.0f, -1.0f, 1.0f));
  if (submarine) {
    input_->SetAxis("Vertical", 0);
  } else if (bestIsEnemy && bestDistance < 45) {
    // Close enough for the shells (they land under the view's centre, ahead of the bow): hold there.
    input_->SetAxis("Vertical", 0.2f);
  } else {
    // Slow down for sharp turns so the vessel does not circle its target.
    input_->SetAxis("Vertical", std::fabs(angle) > 60 ? 0.3f : 1.0f);
  }
  if (bestIsEnemy && bestDistance < 70 && std::fabs(angle) < 6) {
    input_->PressButton("Fire1");
    firing_ = true;
  }
}
