#pragma once
// A launch of the game's ad and service managers against the local services: a sandbox ad network
// with short delays, remote configuration from a document the test writes (or serves), analytics
// into memory, notifications in memory, and a private progress store. Tests assert on the calls
// the sandbox saw and on the analytics table, not on log text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/SandboxAdNetwork.h"
#include "game/services/AdmobMediationManager.h"
#include "game/services/FireBaseManager.h"
#include "game/services/RewardedOffer.h"
#include "game/services/RewardedVideoListenrer.h"
#include "game/services/ZephyrStaticCp.h"
#include "tests/support/TempDir.h"

namespace services_test {

// A screen told of rewarded shows: it counts the completed and the skipped ones.
class RewardCounts : public engine::Behaviour, public RewardedVideoListenrer {
  NAVAL_COMPONENT(RewardCounts, engine::Behaviour)
 public:
  int complete = 0, skip = 0;
  void RewardedVideoComplete() override { ++complete; }
  void RewardedInterstatialComplete() override { ++complete; }
  void RewardedVideoSkip() override { ++skip; }
  void RewardedInterstatiaSkip() override { ++skip; }
};

class ServicesLaunch : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Installs the services; `remoteSource` is the remote document's address or file ("": a file
  // holding `remoteDocument`).
  void InstallServices(const std::string& remoteDocument, engine::LocalRemoteConfigOptions options = {});
  // The scene's managers (ad manager with its panels, remote bootstrap, cross-promotion) as the
  // start screen holds them; not yet started.
  void PlaceManagers(const std::string& cpKey = "");
  // Runs frames until `done` holds (giving worker threads time), at most `maxFrames`.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);
  void Frames(int n);
  // Both places: managers started, ads loaded, remote values applied.
  void Launch(const std::string& remoteDocument = "{}", const std::string& cpKey = "");
  // Lets the ad on screen run `seconds` of real time.
  void Watch(double seconds);
  RewardedOffer* MakeOffer(const std::string& pendingKey);

  test_support::TempDir dir;
  engine::World world;
  engine::SandboxAdSettings adSettings;
  engine::SandboxAdNetwork* ads = nullptr;
  engine::LocalAnalytics* analytics = nullptr;
  engine::LocalRemoteConfig* remote = nullptr;
  AdmobMediationManager* manager = nullptr;
  FireBaseManager* bootstrap = nullptr;
  ZephyrStaticCp* crossPromotion = nullptr;
  engine::GameObject* noRewardedPanel = nullptr;
  engine::GameObject* loadingScreen = nullptr;
  engine::LogCapture log;
};

// Every analytics event name stored so far.
std::vector<std::string> EventNames(const engine::LocalAnalytics& analytics);

}  // namespace services_test
