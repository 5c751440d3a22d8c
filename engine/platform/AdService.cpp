/*
 * Keeps one ad service per world, falling back to the sandbox network when none is installed, and
 * ticks it every frame with the world's real time.
 */
#include "engine/platform/AdService.h"

#include "engine/core/PerWorld.h"
#include "engine/core/World.h"
#include "engine/platform/SandboxAdNetwork.h"

namespace engine {
namespace {
// The key of each world's installed service.
const PerWorld<std::unique_ptr<AdService>> installed;
}  // namespace

void AdServiceDriver::BeginFrame(float) {
  AdService& service = AdNetwork::Service();
  service.Tick(World::Current().time().realtime);
}

AdService& AdNetwork::Service() {
  std::unique_ptr<AdService>& service = installed.get();
  if (!service) service = std::make_unique<SandboxAdNetwork>(SandboxAdSettings::FromAssets());
  // Fetching the driver creates it if needed, so a service in use gets ticked.
  World::Current().GetSystem<AdServiceDriver>();
  return *service;
}

void AdNetwork::Install(std::unique_ptr<AdService> service) {
  installed.get() = std::move(service);
  World::Current().GetSystem<AdServiceDriver>();
}

// Null when another kind of service is installed.
SandboxAdNetwork* InstalledSandboxAdNetwork() { return dynamic_cast<SandboxAdNetwork*>(&AdNetwork::Service()); }

}  // namespace engine
