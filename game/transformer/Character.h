#pragma once
// The root of the player's transforming machine: its one Health, a sea form and a walking robot
// form of which exactly one is active (currentController, which the camera, the radar and the
// enemies follow), the transformation between them (a 3-second cooldown, the transformation model
// playing while no form is active), the player's and the enemies' health bars, the crosshair's
// auto-aim onto a nearby enemy while the robot aims, and the loss of the level when an ally dies.
// One per level scene: Character::Instance().
//
// Scene keys (defaults in brackets):
//   submarineController  the form active at the start (the level's chosen vessel replaces it)
//   submarineUI          the HUD group shown at the start
//   crossHiar            the HUD crosshair, placed in screen pixels
//   healthSlider         the player's health bar (an Image, filled by the health fraction)
//   enemyHealthSlider    the enemies' health bar (a Slider: sums of the living enemies)
//   Cam                  the follow camera
//   controllers          [sea form, robot form]
//   UITypes              [robot HUD, sea HUD] (canvas groups)
//   DemoTransformation   the transformation model shown while a transformation plays
//   bikeAimator          its animator, with the states "ShipToRobot" and "RobotToShip"
//   currenctControllerType ["Submarine"]  the machine's type label: "Ship" lets the player's
//                        battleship die, "Humanoid" lets the robot die
//   controllerTypes      optional, one label per entry of controllers: when given, the label
//                        follows the active form, so both forms can die
//   waterHeight          world height of the sea surface
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/naval/PlayerMachine.h"
#include "game/shared/Underwater.h"

namespace engine {
class Animator;
class CanvasGroup;
class Image;
class RectTransform;
class Slider;
}  // namespace engine
class AIBattleShip;
class CameraManager;
class Health;

class Character : public Underwater, public PlayerMachine {
  NAVAL_COMPONENT(Character, Underwater)

 public:
  // Seconds between accepted transformations (and from the level start to the first).
  static constexpr float kCooldown = 3;
  // Robot to sea: the vessel comes out this far above the robot, world units.
  static constexpr float kSeaLift = 4;
  // Auto-aim lock limits: viewport box, degrees off the form's facing, world units away.
  static constexpr float kLockMinX = 0.1f, kLockMaxX = 0.9f, kLockMinY = 0.2f, kLockMaxY = 0.8f;
  static constexpr float kLockAngle = 50, kLockRange = 90;

  using Transformed = std::function<void(const std::string& id)>;

  engine::Ref<engine::GameObject> submarineController;
  engine::Ref<engine::CanvasGroup> submarineUI;
  engine::Ref<engine::RectTransform> crossHiar;
  engine::Ref<engine::Image> healthSlider;
  engine::Ref<engine::Slider> enemyHealthSlider;
  bool aiming = false;     // the robot aims (its controller toggles it)
  bool canAttack = false;  // the robot stands on the ground
  engine::Vector3 direction;  // where the robot's guns shoot along
  engine::Ref<CameraManager> Cam;
  engine::Ref<Health> myHealth;
  std::vector<engine::Ref<engine::GameObject>> controllers;
  std::vector<engine::Ref<engine::CanvasGroup>> UITypes;
  engine::Ref<engine::GameObject> DemoTransformation;
  engine::Ref<engine::Animator> bikeAimator;
  std::string currenctControllerType = "Submarine";
  std::vector<std::string> controllerTypes;
  engine::Ref<engine::GameObject> currentController;
  std::vector<engine::Ref<AIBattleShip>> enemies;
  bool canTransform = false;
  float transformTimer = 0;
  bool change = false;  // the robot form is (or is becoming) active
  int activeControllerIndex = 0;

  // Raised with "T" when a transformation has finished.
  static engine::PerWorld<std::vector<Transformed>> OnTransformed;

  // The recorded hub, else the first found in the loaded scenes (then recorded); null, with the
  // line "Has No Player Character Script In The Scene", when there is none.
  static Character* Instance();
  // The same without the log line, for callers that work without a hub. The same as
  // PlayerMachine::Find().
  static Character* Find();

  // The HUD's transform control: sea form to robot or back, unless dead or cooling down.
  void ChangeToTransfomer();
  // Full health again, and every form told to revive.
  void OnRevive();
  void OnAllyKilled();
  // The level's chosen vessel becomes the sea form (and the form at the start), and the machine's
  // full hit points become the vessel's armour (ShipArmour).
  void UseSeaForm(engine::GameObject* vessel);
  // Shows or hides the crosshair.
  void ShowCrosshair(bool shown) override;
  // PlayerMachine: the active form is currentController, a ship when currenctControllerType is "Ship".
  engine::GameObject* ActiveForm() const override { return currentController.get(); }
  void SetActiveForm(engine::GameObject* form) override { currentController = form; }
  bool IsShip() const override { return currenctControllerType == "Ship"; }
  void Tick() override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // True between an accepted request and the end of the transformation model's animation.
  bool transforming() const { return transforming_; }

 private:
  // Frames between searches for the scene's AI ships while none is known.
  static constexpr int kEnemySearchFrames = 30;

  void FindEnemies();
  engine::Routine FinishTransformation();
  void UpdateEnemyBar();
  void AutoAim();
  void PlaceCrosshair(float x, float y);

  bool transforming_ = false;
  int framesWithoutEnemies_ = 0;
};
