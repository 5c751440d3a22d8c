#pragma once
// A player at the keys for the headless demo: dismisses the level's instruction, steers the
// vessel in play toward the nearest open checkpoint or enemy ship through the same named axes and
// buttons a person uses (firing when the bow points at an enemy in gun range),
// and moves on to the next level when one is won. It lives across scene loads and writes what it
// does to the log (each level's result, the coins it paid and whether the progress reached the
// store), so a machine without a display can watch the game being played.
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class ScriptedInput;
}

class DemoPilot : public engine::Behaviour {
  NAVAL_COMPONENT(DemoPilot, engine::Behaviour)

 public:
  DemoPilot();
  ~DemoPilot() override;

  int levelsToPlay = 3;       // levels won before the pilot stops and quits the game; 0: never
                              // (every level of the first chapter in turn, won or lost, over and
                              // over, for soak runs)
  float readingTime = 1.5f;   // real seconds spent on each instruction or end panel

  void Awake() override;
  void Update() override;

 private:
  void Steer();
  std::unique_ptr<engine::ScriptedInput> input_;
  float waited_ = 0;
  int levelsWon_ = 0;
  int announcedLevel_ = -1;
  int coinsAtStart_ = 0;  // the balance when the level began
  bool firing_ = false;  // Fire1 held since the last frame
};
