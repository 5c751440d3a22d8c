/*
 * Registers the shared sea-level fields by name; the height test itself is inline in the header.
 */
#include "game/shared/Underwater.h"

#include "engine/core/ReflectionImpl.h"

NAVAL_REFLECT(Underwater) {
  r.Field("underwater", &Underwater::underwater)
      .Field("waterHeight", &Underwater::waterHeight)
      .Field("underwaterSphereRenderer", &Underwater::underwaterSphereRenderer);
}
