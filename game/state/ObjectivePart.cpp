/*
 * Ties one objective kind's keys to its fields, for the lists held by level records.
 */
#include "game/state/ObjectivePart.h"

#include "engine/core/ReflectionImpl.h"

void ObjectivePart::Reflect(engine::Reflector<ObjectivePart>& r) {
  r.Field("name", &ObjectivePart::name)
      .Field("count", &ObjectivePart::count)
      .Field("sunk", &ObjectivePart::sunk)
      .Field("notice", &ObjectivePart::notice);
}
