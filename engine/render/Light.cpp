/*
 * Binds the scene keys of a light to its fields, so each key string here must match the scene
 * files.
 */
#include "engine/render/Light.h"

#include "engine/core/ReflectionImpl.h"

namespace engine {

NAVAL_REFLECT(Light) {
  r.Field("type", &Light::lightType)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Field("cullingMask", &Light::cullingMask);
}

}  // namespace engine
