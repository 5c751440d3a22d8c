/*
 * Forwards the static random calls to the stream of the current world, so that drawing and
 * reseeding act on one shared sequence.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine {
namespace {
// Looked up on each call, so after a change of current world the next draw uses the new world's
// stream.
RandomStream& Stream() { return World::Current().random(); }
}  // namespace

void Random::InitState(std::uint32_t seed) { Stream().Seed(seed); }
float Random::Range(float min, float max) { return Stream().Range(min, max); }
int Random::Range(int min, int max) { return Stream().Range(min, max); }
float Random::value() { return Stream().value(); }
Vector3 Random::insideUnitSphere() { return Stream().insideUnitSphere(); }
Vector3 Random::onUnitSphere() { return Stream().onUnitSphere(); }
Vector2 Random::insideUnitCircle() { return Stream().insideUnitCircle(); }
Quaternion Random::rotation() { return Stream().rotation(); }

}  // namespace engine
