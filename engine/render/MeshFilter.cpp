/*
 * Exposes the filter's mesh to reflection under the key "mesh".
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/ReflectionImpl.h"

namespace engine {

NAVAL_REFLECT(MeshFilter) { r.Field("mesh", &MeshFilter::mesh); }

}  // namespace engine
