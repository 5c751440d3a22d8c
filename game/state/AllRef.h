#pragma once
// The level scene's directory of shared references, filled in the scene: the player's objects and
// health, the health bars, the transformer hub, the camera rig, the mini map and the shared audio
// sources. One per level scene:
//   if (AllRef* refs = AllRef::instance()) refs->EnemyHealthSlider->gameObject()->SetActive(false);
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/state/PlayerHealthDisplay.h"

namespace engine {
class AudioSource;
class MiniMap;
class Slider;
}  // namespace engine
class Health;

class AllRef : public engine::Behaviour, public PlayerHealthDisplay {
  NAVAL_COMPONENT(AllRef, engine::Behaviour)

 public:
  // The recorded directory, else the first found in the loaded scenes, awake or not yet (then
  // recorded); null when the scene has none. The same as PlayerHealthDisplay::Current().
  static AllRef* instance();

  // The player's bar (PlayerHealthBar) when `points` are PlayerHealth, else null.
  engine::Slider* BarShowing(const engine::Component* points) const override;

  engine::Ref<engine::Behaviour> inputhadler;      // the robot form's input handler
  engine::Ref<engine::GameObject> PlayerMain;      // the player's on-foot object; soldiers aim at it
  engine::Ref<Health> PlayerHealth;                // the player's machine's hit points
  engine::Ref<engine::Slider> PlayerHealthBar;     // set by missile hits on the player
  engine::Ref<engine::GameObject> OnDeathUIOBJ;    // hidden when the robot form dies
  engine::Ref<engine::Behaviour> charactermanager; // the transformer hub (its current form type)
  engine::Ref<engine::GameObject> CameraManagerObj;  // holds the follow camera
  engine::Ref<engine::Slider> EnemyHealthSlider;   // the health of the enemy being hit
  engine::Ref<engine::MiniMap> blminimap;          // follows the player's current form
  engine::Ref<engine::AudioSource> FXPlayerSound;  // the robot's shots
  engine::Ref<engine::AudioSource> TransformingSound;
  engine::Ref<engine::AudioSource> MissleLaunchSound;  // missile launches
};
