#pragma once
// The data check behind `naval --check-assets`: reads the build list and every scene and template
// file under the assets folder, as loading would, without creating any scene object.
#include <string>
#include <vector>

namespace engine {

struct AssetCheckReport {
  int files = 0;                      // files read
  std::vector<std::string> problems;  // one error line each
};

// Runs in the current world (templates that load end up in its template scene). Every problem
// is also written to the log as it is found.
AssetCheckReport CheckAssets();

}  // namespace engine
