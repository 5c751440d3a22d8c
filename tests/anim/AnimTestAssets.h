#pragma once
// A throw-away assets folder for the animation tests: files written per test, the real root put back.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Assets.h"

namespace test {

class TempAssets {
 public:
  explicit TempAssets(const std::string& name)
      : root_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))), old_(engine::Assets::Root()) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "anim");
    engine::Assets::SetRoot(root_);
  }
  ~TempAssets() {
    engine::Assets::SetRoot(old_);
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& relative, const std::string& text) const {
    std::ofstream(root_ / relative) << text;
  }

 private:
  std::filesystem::path root_, old_;
};

}  // namespace test
