#pragma once
// The HUD's count of what is left to do, in the level's own words ("BUOYS 3/5", "RAIDERS 1/3"),
// written into the level manager's objectivesText; each objective done plays a short sound and
// shows a notice for a moment ("BUOY PASSED"). The words are the level record's ObjectiveParts:
// sinkings fill the parts marked `sunk`, everything else the others, each in the listed order.
// In the training the count is of its steps. Without parts it says "OBJECTIVES 3/8".
//
// Scene keys: "noticePanel" (shown with the notice), "noticeText", "doneSound" (a short sound),
// "noticeSeconds" [2.5].
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

class ObjectiveCounter : public engine::Behaviour {
  NAVAL_COMPONENT(ObjectiveCounter, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> noticePanel;
  engine::Ref<engine::Text> noticeText;
  engine::Ref<engine::AudioSource> doneSound;
  float noticeSeconds = 2.5f;

  // What the count shows now.
  std::string CountText() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnEnemyKilled() { ++sunk_; }
  // The part the done objectives have reached, and how many of it are left (-1: no parts).
  struct Progress {
    int part = -1;
    int left = 0;
  };
  Progress Fill(int done, int sunk) const;
  // How many of each part `done` objectives, `sunk` of them sinkings, make up.
  std::vector<int> Taken(int done, int sunk) const;
  // Steps of the training: those left and all of them (all 0 outside the training).
  void Steps(int& left, int& all) const;
  void Notify(const std::string& text);

  int sunk_ = 0;          // enemy ships sunk in this level
  int seenDone_ = -1;     // objectives done when last looked (-1: not yet looked)
  int seenSunk_ = 0;
  int seenStepsLeft_ = -1;
  float noticeLeft_ = 0;  // seconds the notice still shows
  // The component that answers for the training's steps, once looked for (none outside it).
  mutable engine::Ref<engine::Component> training_;
  mutable bool lookedForTraining_ = false;
};
