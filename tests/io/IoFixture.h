#pragma once
// A throw-away assets folder per test, with scenes/ and prefabs/, and a world to load into.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/io/SceneLoader.h"

namespace iotest {

class AssetsFolder : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes `text` to `relative` under the assets folder ("scenes/Fleet.json").
  void Write(const std::string& relative, const std::string& text);
  // Registers scene `name` as read from scenes/<name>.json and loads it now.
  bool Load(const std::string& name);
  engine::SceneLoader& loader() { return engine::World::Current().GetSystem<engine::SceneLoader>(); }
  // The fleet: templates Shell, Cannon (with a Shell), Ship (with a Cannon), Flagship (a Ship
  // variant) and the scene Fleet using them with fields of every kind.
  void WriteFleet();

  std::filesystem::path root;
  engine::World world;

 private:
  std::filesystem::path previousRoot_;
};

}  // namespace iotest
