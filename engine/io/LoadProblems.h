#pragma once
// The problems found while reading one scene or template file. Each is one error line
//   assets/scenes/GamePlay.json: Level/Spawn/Ship: Health.maxHealth: expected a number, got string
// naming the file, the object path and the field; it goes to the log as soon as it is found and
// is kept for the caller.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LoadProblems {
 public:
  explicit LoadProblems(std::string file) : file_(std::move(file)) {}

  // A problem that keeps the file from loading. Empty `object` or `field` parts are left out.
  void Error(std::string_view object, std::string_view field, std::string_view message);
  // A missing asset: reported the same way, but the file still loads with the field left empty
  // (the game runs without that clip or texture). The asset check counts it as a problem.
  void MissingAsset(std::string_view object, std::string_view field, std::string_view message);

  const std::string& file() const { return file_; }
  int errors() const { return errors_; }
  int missingAssets() const { return missingAssets_; }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::string Line(std::string_view object, std::string_view field, std::string_view message) const;

  std::string file_;
  int errors_ = 0;
  int missingAssets_ = 0;
  std::vector<std::string> lines_;
};

}  // namespace engine
