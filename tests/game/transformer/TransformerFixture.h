#pragma once
// A small shore built in code for the transformer tests: a beach that slopes from the sea (height
// 0) up onto land, the follow camera rig, the level's shared services and the player's machine (a
// Character with its Health, a plain sea form, the robot and the transformation model read from
// their templates in assets/prefabs).
//
//   TransformerWorld t;        // nothing has started yet
//   t.Frames(10);              // set-up and ten frames of kFrame
//   t.character->ChangeToTransfomer();
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Vector3.h"
#include "game/naval/IKillable.h"

class AIBattleShip;
class CameraManager;
class Character;
class Health;
namespace engine {
class Camera;
class RectTransform;
class Slider;
}  // namespace engine
namespace MTP {
class InputHadler;
class StatesManager;
}  // namespace MTP

namespace tx {

// One rendered frame; 2.9 s and 3.0 s are whole numbers of frames that sum to just below and just
// above those times in single precision.
inline constexpr float kFrame = 0.025f;

// The sea form: notes its deaths and revivals.
class SeaForm : public engine::Behaviour, public IKillable {
  NAVAL_COMPONENT(SeaForm, engine::Behaviour)

 public:
  int dies = 0, revives = 0;
  void Die() override { ++dies; }
  void Revive() override { ++revives; }
};

struct TransformerWorld {
  TransformerWorld();
  ~TransformerWorld();

  void Frames(int n) { world.Run(n, kFrame); }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  // Transformation requested, then frames until it has finished (at most 5 s).
  void TransformAndWait();
  // An AI ship with a hull of the given side and hit points, `position` in the world.
  AIBattleShip* AddShip(engine::Vector3 position, bool enemy, float startingHealth);
  // Turns the follow camera to look along `yawDegrees` about the world up.
  void TurnCamera(float yawDegrees);
  // The robot out on the beach at `z` along the slope, the camera looking along `yawDegrees`.
  void RobotAshore(float z, float yawDegrees);
  // Where the crosshair's centre is on the screen, pixels.
  engine::Vector2 CrosshairOnScreen() const;

  engine::LogCapture log;
  engine::World world;
  engine::ScriptedInput input{world};
  engine::GameObject* player = nullptr;
  Character* character = nullptr;
  Health* health = nullptr;
  engine::GameObject* sea = nullptr;
  SeaForm* seaForm = nullptr;
  engine::GameObject* robot = nullptr;
  MTP::InputHadler* robotInput = nullptr;
  MTP::StatesManager* robotStates = nullptr;
  engine::GameObject* demo = nullptr;
  CameraManager* camera = nullptr;
  engine::Camera* view = nullptr;
  engine::RectTransform* crosshair = nullptr;
  engine::Slider* enemyBar = nullptr;
  engine::GameObject* robotHud = nullptr;
  engine::GameObject* seaHud = nullptr;
};

// The beach: its surface height at a distance z along the world forward (it rises toward +z).
float BeachHeight(float z);

}  // namespace tx
