#pragma once
// A player at the keys for the headless demo: a LevelBot plays each level (dismissing its
// instruction, steering and firing through the same named axes and buttons a person uses), and
// the pilot moves on to the next level when one is won, or retries it. It lives across scene loads
// and writes what it does to the log (each level's result, the coins it paid and whether the
// progress reached the store), so a machine without a display can watch the game being played.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class LevelBot;
class LevelManager;

class DemoPilot : public engine::Behaviour {
  NAVAL_COMPONENT(DemoPilot, engine::Behaviour)

 public:
  int levelsToPlay = 3;       // levels won before the pilot stops and quits the game; 0: never
                              // (every level of the first chapter in turn, won or lost, over and
                              // over, for soak runs)
  float readingTime = 1.5f;   // real seconds spent on each instruction or end panel

  void Awake() override;
  void Update() override;

 private:
  LevelBot* bot_ = nullptr;
  engine::Ref<LevelManager> leaving_;  // the level being left, until the next one has loaded
  bool changing_ = false;
  float waited_ = 0;
  int levelsWon_ = 0;
  int announcedLevel_ = -1;
  int coinsAtStart_ = 0;  // the balance when the level began
};
