#include "engine/core/ProgramCaches.h"

#include "engine/core/PerWorld.h"

namespace engine {
namespace {
// The current world's lender: a handle that reads null once the program's caches are gone, so a
// world that outlives them does its work itself.
const PerWorld<std::shared_ptr<ProgramCaches*>> kLent;
}  // namespace

ProgramCaches::ProgramCaches() : self_(std::make_shared<ProgramCaches*>(this)) {}

ProgramCaches::~ProgramCaches() { *self_ = nullptr; }

void ProgramCaches::ShareWith(World& world) { kLent.in(world) = self_; }

ProgramCaches* ProgramCaches::OfCurrentWorld() {
  if (!World::HasCurrent()) return nullptr;
  const std::shared_ptr<ProgramCaches*>& lent = kLent.get();
  return lent ? *lent : nullptr;
}

}  // namespace engine
