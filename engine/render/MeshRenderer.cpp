/*
 * Registers MeshRenderer for reflection and adds no fields of its own.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/ReflectionImpl.h"

namespace engine {

NAVAL_REFLECT(MeshRenderer) {}

}  // namespace engine
