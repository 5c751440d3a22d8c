#pragma once
// A small HUD to test against: an 800 x 600 screen, one canvas at its reference resolution (one
// canvas unit = one pixel), boxes placed by their centre, and a menu behaviour that records the
// operations the buttons call on it.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Vector2.h"

namespace test {

// Calls as "Retry", "SelectLevel(3)", "SetName(Ann)", "SetVolume(0.5)", "SetMusic(true)".
class LevelMenu : public engine::Behaviour {
  NAVAL_COMPONENT(LevelMenu, engine::Behaviour)

 public:
  std::vector<std::string> calls;
  void Retry() { calls.push_back("Retry"); }
  void SelectLevel(int level) { calls.push_back("SelectLevel(" + std::to_string(level) + ")"); }
  void SetName(std::string name) { calls.push_back("SetName(" + name + ")"); }
  void SetVolume(float v);
  void SetMusic(bool on) { calls.push_back(std::string("SetMusic(") + (on ? "true" : "false") + ")"); }
};

// One world with its input and an 800 x 600 screen; tables of cases make one per case.
class Hud {
 public:
  Hud();
  ~Hud();
  Hud(const Hud&) = delete;
  Hud& operator=(const Hud&) = delete;

  // A root canvas (800 x 600 reference, screen 800 x 600).
  engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0);
  // A box of `size` canvas units with its centre `center` units from the parent's centre.
  engine::GameObject* MakeBox(engine::GameObject* parent, const std::string& name, engine::Vector2 center,
                              engine::Vector2 size);
  // A button (with an image) as MakeBox.
  template <class Control>
  Control* MakeControl(engine::GameObject* parent, const std::string& name, engine::Vector2 center,
                       engine::Vector2 size);

  // A finger down at `down` for one frame, lifted at `up` in the next.
  void Tap(engine::Vector2 down, engine::Vector2 up);
  void Tap(engine::Vector2 at) { Tap(at, at); }
  void Step() { world.Step(1.0f / 60); }

  engine::World world;
  engine::ScriptedInput in;
};

engine::Component* AddImage(engine::GameObject* go);

template <class Control>
Control* Hud::MakeControl(engine::GameObject* parent, const std::string& name, engine::Vector2 center,
                              engine::Vector2 size) {
  engine::GameObject* go = MakeBox(parent, name, center, size);
  AddImage(go);
  return go->AddComponent<Control>();
}

}  // namespace test
