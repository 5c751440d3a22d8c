#pragma once
// Private to the navigation module: the world-space triangles that the navigation mesh is carved
// from, gathered from static colliders.
#include <vector>

#include "engine/core/Tags.h"

namespace engine {

class Collider;
struct MeshData;

struct NavGeometry {
  std::vector<float> verts;  // x, y, z per vertex, world units
  std::vector<int> tris;     // three vertex indices per triangle, front face up for floors

  bool empty() const { return tris.empty(); }
  // Adds active, enabled, solid colliders on `layers` that have no body above them (scenery).
  void AddColliders(const std::vector<Collider*>& colliders, LayerMask layers);
  void AddWorldMesh(const MeshData& mesh);
};

}  // namespace engine
