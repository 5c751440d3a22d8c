#pragma once
// The walkable surface of the current world for ground agents (soldiers): built from static
// colliders marked walkable (see NavMeshSurface) and queried by NavMeshAgent and game code.
#include <vector>

#include "engine/core/Tags.h"
#include "engine/math/Vector3.h"

namespace engine {

struct MeshData;

// How the surface is carved out of the geometry. Units are world units and degrees.
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;   // clearance kept from walls
  float agentHeight = 2;      // headroom needed
  float agentClimb = 0.4f;    // highest step walked up
  float agentSlope = 45;      // steepest walkable slope, degrees
  float cellSize = 0.2f;      // horizontal sampling; smaller is finer and slower
  float cellHeight = 0.1f;    // vertical sampling
  float minRegionArea = 4;    // smaller islands are dropped, square world units
};

struct NavMeshHit {
  Vector3 position;
  float distance = 0;
  bool hit = false;
};

// A walked route: corner points from start to end.
struct NavMeshPath {
  enum class Status { Complete, Partial, Invalid };
  std::vector<Vector3> corners;
  Status status = Status::Invalid;
  float Length() const;
};

class NavMesh {
 public:
  // Builds from every active static collider (box, sphere, capsule, mesh) on `walkable` layers.
  // Replaces the current surface. False, with an error line, when nothing walkable was found.
  static bool Build(const NavMeshBuildSettings& settings = {}, LayerMask walkable = LayerMask::Everything());
  // Builds from one world-space mesh (tests, generated terrain).
  static bool BuildFromMesh(const MeshData& worldMesh, const NavMeshBuildSettings& settings = {});
  static void Clear();
  static bool isBuilt();

  // Nearest point of the surface within `maxDistance` of `source`.
  static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance);
  // Route on the surface; false when either end is off it.
  static bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path);
};

}  // namespace engine
