/*
 * Ties the keys used in the test data files to the members they fill, and holds the journal that
 * Hull writes to when it wakes. A key must match the JSON "fields" text exactly, so renaming one
 * here means changing the fixture's files too.
 */
#include "IoTestComponents.h"

#include "engine/core/ReflectionImpl.h"

namespace iotest {

// The static is created on the first call, and callers get a reference to the same list, so
// clearing it in the fixture empties it for the hulls too.
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

void Reward::Reflect(engine::Reflector<Reward>& r) {
  r.Field("coins", &Reward::coins).Field("id", &Reward::id).Field("marker", &Reward::marker);
}

NAVAL_REFLECT(Hull) {
  r.Field("label", &Hull::label)
      .Field("maxHealth", &Hull::maxHealth)
      .Field("lives", &Hull::lives)
      .Field("armoured", &Hull::armoured)
      .Field("kind", &Hull::kind)
      .Field("offset", &Hull::offset)
      .Field("aim", &Hull::aim)
      .Field("tint", &Hull::tint)
      .Field("hitMask", &Hull::hitMask)
      .Field("speeds", &Hull::speeds)
      .Field("rewards", &Hull::rewards)
      .Field("target", &Hull::target)
      .Field("ally", &Hull::ally)
      .Field("muzzle", &Hull::muzzle)
      .Field("waypoints", &Hull::waypoints)
      .Field("clip", &Hull::clip);
}

NAVAL_REFLECT(Gun) {
  r.Field("fireRate", &Gun::fireRate)
      .Field("owner", &Gun::owner)
      .Field("prefab", &Gun::prefab)
      .Field("victim", &Gun::victim);
}

NAVAL_REFLECT(Crate) {}

NAVAL_REFLECT(Weapon) {}

}  // namespace iotest
