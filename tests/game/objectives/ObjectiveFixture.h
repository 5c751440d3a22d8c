#pragma once
// A running level built in code with real trigger volumes: a level manager with one mode-1 record,
// its end panels, and vessels that sail through the volumes on the physics step.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "game/state/LevelManager.h"

namespace objective_test {

inline constexpr float kStep = 1.0f / 50;  // s, one frame: one physics step

class ObjectiveLevel : public ::testing::Test {
 protected:
  void SetUp() override;

  // Starts the level with `objectives` open and the instruction dismissed.
  void Begin(int objectives);
  // A body tagged `tag` (kinematic, a sphere of radius 1 on its own object) at `at`.
  engine::GameObject* Vessel(const std::string& tag, engine::Vector3 at);
  // A trigger box of 4 x 4 x 4 units at `at` carrying a component of type T.
  template <class T>
  T* Zone(const std::string& name, engine::Vector3 at) {
    return MakeZone(name, at)->AddComponent<T>();
  }
  // Moves the vessel in a straight line to `to` over `frames` frames (its body sweeps there).
  void SailTo(engine::GameObject* vessel, engine::Vector3 to, int frames = 20);
  void Frames(int n) { world.Run(n, kStep); }

  bool Shown(const engine::Ref<engine::GameObject>& panel) const { return panel && panel->activeSelf(); }
  bool CompletePanel() const { return Shown(level->Game_Elements.LevelComplete); }
  bool FailedPanel() const { return Shown(level->Game_Elements.LevelFailed); }

  engine::LogCapture log;
  engine::World world;
  LevelManager* level = nullptr;

 private:
  engine::GameObject* MakeZone(const std::string& name, engine::Vector3 at);
};

}  // namespace objective_test
