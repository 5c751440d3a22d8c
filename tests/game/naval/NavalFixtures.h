#pragma once
// Small stand-ins for the forms and bodies that react to a death, and a listener for the bus.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "game/naval/IKillable.h"

class LevelManager;

namespace test {

// A running level scene's manager with one mode-1 record of `objectives` (no countdown), its
// instruction dismissed, and the launch's state as a fresh start; progress is kept in memory.
LevelManager* MakeRunningLevel(engine::World& world, int objectives);

// Every Die and Revive as "label.Die" / "label.Revive", in order, across all recorders.
std::vector<std::string>& Deaths();

class KillRecorder : public engine::Behaviour, public IKillable {
  NAVAL_COMPONENT(KillRecorder, engine::Behaviour)

 public:
  std::string label = "k";
  int dies = 0;
  // Run inside Die, to look at the world as the death reaction sees it.
  std::function<void()> onDie;

  void Die() override {
    ++dies;
    Deaths().push_back(label + ".Die");
    if (onDie) onDie();
  }
  void Revive() override { Deaths().push_back(label + ".Revive"); }
};

class Listener : public engine::Behaviour {
  NAVAL_COMPONENT(Listener, engine::Behaviour)

 public:
  int calls = 0;
  std::function<void()> during;  // run inside the callback
  void OnEvent() {
    ++calls;
    if (during) during();
  }
  void OnOther() { ++calls; }
};

}  // namespace test
