#pragma once
// Remote configuration: switches and texts the operator changes on a server without a new
// release. RemoteConfig::Service() is the current world's service: LocalRemoteConfig (below)
// until a phone build installs the real one behind the same interface.
//
// Life of a value: defaults registered by the game; a fetch brings the server's document (kept,
// not yet used); activation makes the fetched values the active ones; GetValue answers the active
// value, else the default. Activated values are kept across launches (cache file).
//
// Threads: CheckAndFixDependencies answers on a worker thread, as the phone service does; every
// other answer comes on the main thread inside the frame loop (Tick). Other calls: main thread.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <variant>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/WorkerThread.h"
#include "engine/core/WorldSystem.h"
#include "engine/platform/RemoteConfigDocument.h"

namespace engine {

// What the start-up check of the services reports; 0 is available.
enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled = 1,
  UnavailableInvalid = 2,
  UnavailableMissing = 3,
  UnavailablePermission = 4,
  UnavailableUpdateRequired = 5,
  UnavailableUpdating = 6,
  UnavailableOther = 7,
};

using RemoteDefault = std::variant<bool, std::string>;

// One key's value as text, read as a bool or a string. A key with no value reads false / "".
struct RemoteConfigValue {
  enum class Source { None, Default, Remote };
  std::string text;
  Source source = Source::None;
  // "1", "true", "t", "yes", "y", "on" (any case) read as true; everything else false.
  bool BooleanValue() const;
  const std::string& StringValue() const { return text; }
};

class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  // Checks (and on a phone repairs) what the services need; `done` runs on a worker thread.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void SetDefaults(std::map<std::string, RemoteDefault> defaults, std::function<void()> done) = 0;
  // Fetches the server's values unless those fetched less than `cacheExpiration` ago are kept.
  // `done(ok)`: false when nothing could be fetched (earlier values stay).
  virtual void Fetch(std::chrono::seconds cacheExpiration, std::function<void(bool ok)> done) = 0;
  // Makes the fetched values active. `done(error, changed)`: an error text when it failed.
  virtual void Activate(std::function<void(std::optional<std::string> error, bool changed)> done) = 0;
  virtual RemoteConfigValue GetValue(std::string_view key) const = 0;
  // Once per frame on the main thread.
  virtual void Tick() {}
};

struct LocalRemoteConfigOptions {
  // The JSON document of values ({"key": true, "other": "text", ...}): an http(s) address, or a
  // file path (relative paths are under the assets folder).
  std::string source;
  std::chrono::milliseconds timeout{5000};
  // Where fetched and activated values are kept between launches; empty: nowhere.
  std::string cacheFile;
  // What the start-up check answers (tests set a failure).
  DependencyStatus dependencies = DependencyStatus::Available;
  // Makes every activation fail with this text (tests).
  std::optional<std::string> activationError;
};

// The local service. A document that cannot be fetched or read gets one error line naming the
// source and what was wrong; the values fetched or activated before are kept.
class LocalRemoteConfig final : public RemoteConfigService {
 public:
  explicit LocalRemoteConfig(LocalRemoteConfigOptions options);
  ~LocalRemoteConfig() override;

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void SetDefaults(std::map<std::string, RemoteDefault> defaults, std::function<void()> done) override;
  void Fetch(std::chrono::seconds cacheExpiration, std::function<void(bool ok)> done) override;
  void Activate(std::function<void(std::optional<std::string> error, bool changed)> done) override;
  RemoteConfigValue GetValue(std::string_view key) const override;
  void Tick() override;

  // Settings file assets/settings/services.json, object "remoteConfig": "source",
  // "timeoutSeconds" (5), "cacheFile" (a file name in the data folder of the saved progress).
  static LocalRemoteConfigOptions OptionsFromAssets();

  const LocalRemoteConfigOptions& options() const { return options_; }
  int FetchesMade() const { return fetchesMade_; }

 private:
  using Values = RemoteConfigDocument::Values;
  void Later(std::function<void()> run) { due_.push_back(std::move(run)); }
  void FinishFetch(std::optional<std::string> body, const std::string& error, std::function<void(bool)> done);
  void LoadCache();
  void SaveCache() const;

  LocalRemoteConfigOptions options_;
  Values defaults_;
  Values fetched_;
  Values active_;
  bool hasFetched_ = false;
  std::chrono::system_clock::time_point fetchedAt_{};
  int fetchesMade_ = 0;
  std::vector<std::function<void()>> due_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  WorkerThread checker_;
};

// Ticks the current world's remote configuration each frame.
class RemoteConfigDriver : public WorldSystem {
 public:
  void BeginFrame(float) override;
  int Order() const override { return -44; }
};

namespace RemoteConfig {
// The current world's service; a LocalRemoteConfig from the settings until Install replaces it.
RemoteConfigService& Service();
void Install(std::unique_ptr<RemoteConfigService> service);
}  // namespace RemoteConfig

}  // namespace engine
