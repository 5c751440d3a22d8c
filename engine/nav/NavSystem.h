#pragma once
// Private to the navigation module: the navigation mesh of a world (Detour), its pending builds and
// the agents walking on it. Game code uses NavMesh, NavMeshSurface and NavMeshAgent instead.
//
// Agents move after Update every frame (WorldSystem::AfterUpdate), with their own steering along a
// Detour path corridor: accelerate toward the next corner, brake for the end when asked, stay on the
// surface, turn toward the motion.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"

namespace engine {

struct BakedNavMesh;
class Collider;
class NavMeshAgent;
class NavMeshSurface;
class Transform;

namespace detail {

struct AgentRecord {
  NavMeshAgent* agent = nullptr;
  Transform* transform = nullptr;
  dtPathCorridor corridor;
  bool onMesh = false;        // the corridor holds a valid position
  bool hasDestination = false;
  bool needsPlan = false;     // a destination waits for a route (or for the mesh)
  bool hasPath = false;
  bool partial = false;
  bool warnedOffMesh = false;
  Vector3 destination;        // as asked
  Vector3 position;           // on the surface
  Vector3 lastWritten;        // transform position we last set (another value means game code moved it)
  Vector3 velocity, desiredVelocity, steeringTarget;
  float remaining = 0;
  bool aheadStale = false;    // remaining and steeringTarget lag behind a move or a new route
};

}  // namespace detail

class NavSystem final : public WorldSystem {
 public:
  NavSystem();
  ~NavSystem() override;

  void BeginFrame(float unscaledDt) override;
  void AfterUpdate(float dt) override;

  static NavSystem& Current();

  bool Build(const NavMeshBuildSettings& settings, const std::vector<float>& verts, const std::vector<int>& tris);
  void Clear();
  bool built() const { return mesh_ != nullptr; }
  // The Detour mesh itself, for benchmarks that answer the same queries on it directly.
  const dtNavMesh* detourMesh() const { return mesh_.get(); }
  // Runs the builds asked for by surfaces, if any (before queries and at the start of a frame).
  void BuildPending();
  void RequestSurfaceBuild(NavMeshSurface* surface);
  void RemoveSurface(NavMeshSurface* surface);

  // Queries (world positions).
  bool Nearest(Vector3 p, Vector3 halfExtents, dtPolyRef& ref, Vector3& onMesh);
  bool Path(Vector3 from, Vector3 to, NavMeshPath& out);

  // Every collider in the loaded scenes (active objects).
  static std::vector<Collider*> FindColliders();

  void Add(NavMeshAgent* agent);
  void Remove(NavMeshAgent* agent);
  bool SetDestination(detail::AgentRecord& a, Vector3 target);
  bool Warp(detail::AgentRecord& a, Vector3 position);
  void ResetPath(detail::AgentRecord& a);
  // Brings the remaining distance and the next corner up to date after a move or a new route.
  void RefreshAhead(detail::AgentRecord& a);

 private:
  static bool Bake(const NavMeshBuildSettings& settings, const std::vector<float>& verts, const std::vector<int>& tris,
                   BakedNavMesh& out);
  void Locate(detail::AgentRecord& a, Vector3 near);
  void Plan(detail::AgentRecord& a);
  void Move(detail::AgentRecord& a, float dt);

  struct MeshDeleter {
    void operator()(dtNavMesh* m) const;
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const;
  };
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
  dtQueryFilter filter_;
  NavMeshBuildSettings settings_;
  std::vector<Ref<NavMeshSurface>> surfaces_;
  bool buildRequested_ = false;
  std::vector<std::unique_ptr<detail::AgentRecord>> agents_;
};

}  // namespace engine
