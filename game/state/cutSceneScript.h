#pragma once
// A timed cutscene of a level: for `cutSceneTime` game seconds the listed UI is hidden and the
// listed cameras and objects are off while `OnItem` plays; then everything comes back and the
// cutscene's object switches off. An end cutscene completes the level when it ends, whatever
// objectives remain, and stops the player's vessel from being driven by physics meanwhile.
//
// Scene keys:
//   "cutSceneTime": seconds of game time (a frozen level holds the cutscene)
//   "isEndScene": true for the level's closing cutscene
//   "OnItem": object shown during the cutscene (optional)
//   "ItemsOffBeforCutScene": canvas groups hidden and locked during it
//   "CameraOffBeforCutScene": objects (cameras, controls) switched off during it
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

class cutSceneScript : public engine::Behaviour {
  NAVAL_COMPONENT(cutSceneScript, engine::Behaviour)

 public:
  float cutSceneTime = 0;
  bool isEndScene = false;
  engine::Ref<engine::GameObject> OnItem;
  std::vector<engine::Ref<engine::CanvasGroup>> ItemsOffBeforCutScene;
  std::vector<engine::Ref<engine::GameObject>> CameraOffBeforCutScene;

  void Start() override;
  // From the first frame until it ends (a level frozen under its instruction panel holds it).
  bool Playing() const { return started_ && !finished_; }
  // The player's skip: the end comes at once (an end cutscene still completes the level).
  void Skip();

 private:
  engine::Routine Play();
  void Finish();
  bool started_ = false;
  bool finished_ = false;
  void SetUiShown(bool shown);
};
