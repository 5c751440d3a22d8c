/*
 * Forwards the static navigation calls to the NavSystem of the current world, which holds the
 * surface and answers the queries. The two builds gather triangles into a local NavGeometry and
 * hand them over; the rest ask the system directly.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/World.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavSystem.h"

namespace engine {

float NavMeshPath::Length() const {
  float sum = 0;
  for (size_t i = 1; i < corners.size(); ++i) sum += Vector3::Distance(corners[i - 1], corners[i]);
  return sum;
}

bool NavMesh::Build(const NavMeshBuildSettings& settings, LayerMask walkable) {
  NavGeometry geometry;
  geometry.AddColliders(NavSystem::FindColliders(), walkable);
  return NavSystem::Current().Build(settings, geometry.verts, geometry.tris);
}

bool NavMesh::BuildFromMesh(const MeshData& worldMesh, const NavMeshBuildSettings& settings) {
  NavGeometry geometry;
  geometry.AddWorldMesh(worldMesh);
  return NavSystem::Current().Build(settings, geometry.verts, geometry.tris);
}

void NavMesh::Clear() { NavSystem::Current().Clear(); }

bool NavMesh::isBuilt() {
  NavSystem& nav = NavSystem::Current();
  // A surface still waiting for its build is built here first, so the answer counts it.
  nav.BuildPending();
  return nav.built();
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance) {
  hit = {};
  if (!(maxDistance > 0)) return false;
  dtPolyRef ref;
  Vector3 at;
  if (!NavSystem::Current().Nearest(source, {maxDistance, maxDistance, maxDistance}, ref, at)) return false;
  float d = Vector3::Distance(source, at);
  // The search covers a box, whose corners lie farther off than `maxDistance`: for 1, a point at
  // (0.9, 0, 0.9) is in the box but 1.27 away.
  if (d > maxDistance) return false;
  hit.position = at;
  hit.distance = d;
  hit.hit = true;
  return true;
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) {
  return NavSystem::Current().Path(from, to, path);
}

}  // namespace engine
