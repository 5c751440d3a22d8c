#pragma once
// The registry of scenes by build index and name, and scene loading. Loads happen at the end of the
// frame: the new scene is built aside first, and only when that succeeds do the old scene's objects
// die (objects kept with DontDestroyOnLoad survive) and the new ones wake up. A scene that fails to
// build leaves the game on the scene it had.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// Fills a freshly created scene with objects. Returns false (after logging why) when it cannot.
using SceneBuilder = std::function<bool(Scene&)>;

class AsyncOperation {
 public:
  // 0..0.9 while loading, stays at 0.9 until activation is allowed, then 1.
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  bool failed = false;

 private:
  friend class World;
  std::string sceneName;
  int framesLoading = 0;
};

class SceneManager {
 public:
  // Registers (or replaces) the scene `name` at `buildIndex`.
  static void Register(std::string name, int buildIndex, SceneBuilder builder);
  static void ClearRegistry();
  static bool IsRegistered(std::string_view name);
  static std::string NameOfBuildIndex(int buildIndex);  // empty when none
  static int sceneCountInBuildSettings();

  // Loads replace every scene but the kept objects. An unknown name or index gives an error line
  // and loads nothing.
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  static Scene* GetActiveScene();

  // Called after each scene load has woken its objects.
  static void AddSceneLoadedListener(std::function<void(Scene&)> listener);
};

}  // namespace engine
