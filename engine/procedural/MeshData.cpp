/*
 * Tests a mesh's arrays against each other, stopping at the first mismatch; empty normals, uvs and
 * colors pass.
 */
#include "engine/procedural/MeshData.h"

namespace engine {

bool MeshData::IsValid() const {
  if (positions.size() % 3 != 0 || indices.size() % 3 != 0) return false;
  // The division is exact, as the line above has ruled out a remainder.
  const std::size_t n = VertexCount();
  if (!normals.empty() && normals.size() != n * 3) return false;
  if (!uvs.empty() && uvs.size() != n * 2) return false;
  if (!colors.empty() && colors.size() != n * 4) return false;
  for (std::uint32_t i : indices) {
    if (i >= n) return false;
  }
  return true;
}

}  // namespace engine
