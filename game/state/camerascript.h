#pragma once
// A level's intro camera sequence: 5 s of title text, 5 s through the intro camera on the scene's
// people and bombs, then play with the main camera, the controls, the pause button, the timer and
// the mini map. Game seconds: a level frozen under its instruction panel holds it.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

class camerascript : public engine::Behaviour {
  NAVAL_COMPONENT(camerascript, engine::Behaviour)

 public:
  static constexpr float kShotSeconds = 5;

  engine::Ref<engine::GameObject> camera1;  // the intro camera, destroyed once it is done
  engine::Ref<engine::GameObject> maincamera;
  engine::Ref<engine::GameObject> person;
  engine::Ref<engine::GameObject> person1;
  engine::Ref<engine::GameObject> bomb;
  engine::Ref<engine::GameObject> bomb1;
  engine::Ref<engine::GameObject> pause;
  engine::Ref<engine::GameObject> timer;
  engine::Ref<engine::GameObject> text;
  engine::Ref<engine::GameObject> Pilot_Ship;
  engine::Ref<engine::GameObject> race;
  engine::Ref<engine::CanvasGroup> ondesk;  // the gameplay controls
  engine::Ref<engine::Canvas> minimap2d;

  void Start() override;
  // From the first frame until play begins.
  bool Playing() const { return started_ && !finished_; }
  // The player's skip: play begins at once.
  void Skip();

 private:
  engine::Routine Sequence();
  void Finish();
  bool started_ = false;
  bool finished_ = false;
};
