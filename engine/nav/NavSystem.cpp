/*
 * Builds triangles into a Detour mesh, answers point and route queries on it, and walks the agents
 * over it. A requested build runs at the start of a frame or at the first query. An agent passes
 * from Locate, which sets its corridor on the surface, to Plan, which fills the corridor with a
 * route, to Move, which follows it after Update. Its flags onMesh, hasPath and needsPlan record
 * how far it has come; replacing or clearing the mesh resets them, since polygon references belong
 * to one mesh.
 */
#include "engine/nav/NavSystem.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/AssetFiles.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProgramCaches.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/BakedSurfaceFile.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"

// Map of this file:
//   [build]   Recast: triangles -> heightfield -> regions -> polygons -> Detour mesh
//   [queries] nearest point and routes
//   [agents]  registration, planning and the per-frame steering

namespace engine {

using detail::AgentRecord;

namespace {

// Also the size of each agent's corridor. A longer route is cut to its first 256 polygons and then
// counts as partial.
constexpr int kMaxPath = 256;     // polygons in a route
constexpr int kMaxCorners = 16;   // corners looked ahead for the remaining distance
constexpr int kSteerCorners = 4;  // corners looked ahead for steering each frame
// Bake puts this flag on walkable polygons and the constructor's filter lets through only polygons
// that have it, so the two must stay in step.
constexpr unsigned short kWalkFlag = 1;

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

std::string Who(const Component* c) { return c->type().name + " on '" + c->name() + "'"; }

// One error line about a build that changed nothing.
bool Fail(const std::string& why) {
  Log::Error("NavMesh: " + why + "; the navigation mesh is left as it was");
  return false;
}

// Recast's build log goes nowhere; failures are reported by the build steps' results.
class QuietContext : public rcContext {
 public:
  QuietContext() : rcContext(false) {}
};

}  // namespace

void NavSystem::MeshDeleter::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
void NavSystem::QueryDeleter::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

NavSystem::NavSystem() { filter_.setIncludeFlags(kWalkFlag); }
NavSystem::~NavSystem() = default;

NavSystem& NavSystem::Current() { return World::Current().GetSystem<NavSystem>(); }

// ---- [build] -------------------------------------------------------------------------------------

// Recast from triangles to Detour's packed tile; false after the error line.
bool NavSystem::Bake(const NavMeshBuildSettings& s, const std::vector<float>& verts, const std::vector<int>& tris,
                     BakedNavMesh& out) {
  const int nv = static_cast<int>(verts.size() / 3);
  const int nt = static_cast<int>(tris.size() / 3);
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
  // Very large levels get coarser cells rather than a grid that does not fit in memory.
  const float area = (cfg.bmax[0] - cfg.bmin[0]) * (cfg.bmax[2] - cfg.bmin[2]);
  // At a cell size of 0.2 this is 640,000 square units, or 800 x 800. A level of 1600 x 1600 would
  // need 64 million cells, so they grow to sqrt(2,560,000 / 16,000,000) = 0.4.
  constexpr float kMaxCells = 16e6f;
  if (area / (cfg.cs * cfg.cs) > kMaxCells) {
    cfg.cs = std::sqrt(area / kMaxCells);
    out.warning = "NavMesh: the level is large for the cell size; building with cells of " + std::to_string(cfg.cs);
    Log::Warning(out.warning);
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  cfg.walkableSlopeAngle = s.agentSlope;
  // Recast counts in cells. Height and radius round up and the climb rounds down, so rounding does
  // not make a gap or step look easier than it is: at the defaults height 2 is 20 cells, climb 0.4
  // is 4 and radius 0.5 is 3, which keeps 0.6 clear of walls.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(20 / (cfg.cs * cfg.cs));
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6 * cfg.cs;
  cfg.detailSampleMaxError = 1 * cfg.ch;

  QuietContext ctx;
  // These holders free Recast's structures on every way out, including the early returns on
  // failure.
  struct Heightfield {
    rcHeightfield* p = rcAllocHeightfield();
    ~Heightfield() { rcFreeHeightField(p); }
  } solid;
  struct Compact {
    rcCompactHeightfield* p = rcAllocCompactHeightfield();
    ~Compact() { rcFreeCompactHeightfield(p); }
  } chf;
  struct Contours {
    rcContourSet* p = rcAllocContourSet();
    ~Contours() { rcFreeContourSet(p); }
  } cset;
  struct Polys {
    rcPolyMesh* p = rcAllocPolyMesh();
    ~Polys() { rcFreePolyMesh(p); }
  } pmesh;
  struct Detail {
    rcPolyMeshDetail* p = rcAllocPolyMeshDetail();
    ~Detail() { rcFreePolyMeshDetail(p); }
  } dmesh;

  if (!rcCreateHeightfield(&ctx, *solid.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Fail("the height field could not be made");
  // Areas start at 0, unwalkable. Triangles too steep or facing down stay so but are still
  // rasterized, because walls and ceilings take up room.
  std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *solid.p, cfg.walkableClimb))
    return Fail("the geometry could not be rasterized");
  // The order matters: this filter can make spans walkable again, so the ledge filter comes after
  // it to have the last word on spans beside a drop.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid.p);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid.p);
  // Each step reads what earlier ones made, and the chain stops at the first failure. Eroding by
  // the agent's radius before the regions are traced lets routes treat the agent as a point.
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p, *chf.p) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p) || !rcBuildDistanceField(&ctx, *chf.p) ||
      !rcBuildRegions(&ctx, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
      !rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset.p) ||
      !rcBuildPolyMesh(&ctx, *cset.p, cfg.maxVertsPerPoly, *pmesh.p) ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh.p, *chf.p, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh.p))
    return Fail("the walkable regions could not be traced");
  if (pmesh.p->npolys == 0) return Fail("no surface is wide, flat and high enough to walk on");
  for (int i = 0; i < pmesh.p->npolys; ++i)
    if (pmesh.p->areas[i] == RC_WALKABLE_AREA) pmesh.p->flags[i] = kWalkFlag;

  dtNavMeshCreateParams params{};
  params.verts = pmesh.p->verts;
  params.vertCount = pmesh.p->nverts;
  params.polys = pmesh.p->polys;
  params.polyAreas = pmesh.p->areas;
  params.polyFlags = pmesh.p->flags;
  params.polyCount = pmesh.p->npolys;
  params.nvp = pmesh.p->nvp;
  params.detailMeshes = dmesh.p->meshes;
  params.detailVerts = dmesh.p->verts;
  params.detailVertsCount = dmesh.p->nverts;
  params.detailTris = dmesh.p->tris;
  params.detailTriCount = dmesh.p->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  dtVcopy(params.bmin, pmesh.p->bmin);
  dtVcopy(params.bmax, pmesh.p->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return Fail("the polygons could not be packed");
  out.data.assign(data, data + size);
  dtFree(data);
  return true;
}

bool NavSystem::Build(const NavMeshBuildSettings& s, const std::vector<float>& verts, const std::vector<int>& tris) {
  // The current surface does not change until the swap near the end, so a failure before it leaves
  // mesh_, query_ and the agents alone.
  if (tris.empty()) return Fail("there is no walkable geometry");
  // Written as negated comparisons so that a NaN setting fails too.
  if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || !(s.agentRadius >= 0) ||
      !(s.agentClimb >= 0) || !(s.agentSlope >= 0 && s.agentSlope < 90))
    return Fail("the build settings need a positive cell size and agent height, and a slope below 90 degrees");
  for (float v : verts)
    if (!std::isfinite(v)) return Fail("the geometry has a vertex that is not finite");

  // A program playing world after world bakes each level's surface once; a level whose surface was
  // baked ahead of time (BakedSurfaceFile.h) reads it.
  ProgramCaches* caches = ProgramCaches::OfCurrentWorld();
  NavMeshCache* cache = caches ? &caches->Get<NavMeshCache>() : nullptr;
  BakedNavMesh baked;
  // The cheapest source comes first: the cache, then a baked file, then Bake. A stored warning is
  // logged again, so a level reports the same whichever way its mesh came.
  if (const BakedNavMesh* found = cache ? cache->Find(s, verts, tris) : nullptr) {
    baked = *found;
    if (!baked.warning.empty()) Log::Warning(baked.warning);
  } else {
    const std::string name = BakedSurfaceFile::NameFor(s, verts, tris);
    const std::filesystem::path file = Assets::Root() / "navmeshes" / name;
    std::string problem;
    if (BakedSurfaceFile::Read(file, s, verts, tris, baked, problem)) {
      if (!baked.warning.empty()) Log::Warning(baked.warning);
    } else {
      if (!problem.empty())
        Log::Warning(AssetFiles::Display(file) + ": " + problem + "; the walkable surface is baked as the level loads");
      if (!Bake(s, verts, tris, baked)) return false;
    }
    // Baking ahead of time: every surface in play, read or baked, goes to the folder.
    if (cache && !cache->bakeFolder.empty() &&
        !BakedSurfaceFile::Write(cache->bakeFolder / name, s, verts, tris, baked, problem))
      Log::Error("NavMesh: " + (cache->bakeFolder / name).string() + ": " + problem);
    if (cache) cache->Put(s, verts, tris, baked);
  }

  // Detour writes its links into the tile data: the mesh gets its own copy.
  const int size = static_cast<int>(baked.data.size());
  auto* data = static_cast<unsigned char*>(dtAlloc(baked.data.size(), DT_ALLOC_PERM));
  if (!data) return Fail("the mesh could not be loaded");
  std::memcpy(data, baked.data.data(), baked.data.size());

  std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
  // With DT_TILE_FREE_DATA the mesh frees `data` itself, but only once init has succeeded; until
  // then it is freed here.
  if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return Fail("the mesh could not be loaded");
  }
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
  // 2048 caps the nodes of one search; a search that runs out gives the route to the nearest
  // polygon it reached, which shows up as partial.
  if (!query || dtStatusFailed(query->init(mesh.get(), 2048))) return Fail("the route finder could not start");

  // The old query points into the old mesh, so it is replaced first.
  query_ = std::move(query);
  mesh_ = std::move(mesh);
  settings_ = s;
  // Routes on the old surface name polygons that are gone: every agent finds its place anew.
  for (auto& a : agents_) {
    a->onMesh = false;
    a->hasPath = false;
    a->needsPlan = a->hasDestination;
  }
  return true;
}

void NavSystem::Clear() {
  // Query before mesh, as in Build. Agents keep their destinations and can set off again once
  // there is a new surface.
  query_.reset();
  mesh_.reset();
  for (auto& a : agents_) {
    a->onMesh = false;
    a->hasPath = false;
    a->needsPlan = a->hasDestination;
  }
}

void NavSystem::RequestSurfaceBuild(NavMeshSurface* surface) {
  if (std::find(surfaces_.begin(), surfaces_.end(), Ref<NavMeshSurface>(surface)) == surfaces_.end())
    surfaces_.emplace_back(surface);
  buildRequested_ = true;
}

void NavSystem::RemoveSurface(NavMeshSurface* surface) {
  std::erase_if(surfaces_, [surface](const Ref<NavMeshSurface>& r) { return !r || r.get() == surface; });
  // The last surface takes the mesh with it at once; otherwise those left are rebuilt at the next
  // frame or query.
  if (surfaces_.empty()) {
    buildRequested_ = false;
    Clear();
  } else {
    buildRequested_ = true;
  }
}

void NavSystem::BuildPending() {
  if (!buildRequested_) return;
  // Dropped before the build, so a failed one is not tried again each frame and query but waits
  // for a new request.
  buildRequested_ = false;
  std::erase_if(surfaces_, [](const Ref<NavMeshSurface>& r) { return !r; });
  if (surfaces_.empty()) return;
  NavGeometry geometry;
  // All surfaces go into one mesh, built with the settings of the first in the list; the others
  // add only their colliders.
  for (auto& ref : surfaces_) {
    NavMeshSurface* s = ref.get();
    std::vector<Collider*> colliders = s->collectChildrenOnly ? s->gameObject()->GetComponentsInChildren<Collider>()
                                                              : FindColliders();
    geometry.AddColliders(colliders, s->layers);
  }
  NavMeshSurface* first = surfaces_.front().get();
  if (geometry.empty()) {
    Log::Error("NavMesh: NavMeshSurface on '" + first->name() + "' found no static collider on its layers to walk on");
    return;
  }
  Build(first->Settings(), geometry.verts, geometry.tris);
}

std::vector<Collider*> NavSystem::FindColliders() {
  std::vector<Collider*> out;
  for (Scene* scene : World::Current().LoadedScenes())
    for (GameObject* root : scene->rootObjects()) {
      auto found = root->GetComponentsInChildren<Collider>();
      out.insert(out.end(), found.begin(), found.end());
    }
  return out;
}

void NavSystem::BeginFrame(float) { BuildPending(); }

// ---- [queries] -----------------------------------------------------------------------------------

bool NavSystem::Nearest(Vector3 p, Vector3 halfExtents, dtPolyRef& ref, Vector3& onMesh) {
  BuildPending();
  ref = 0;
  if (!query_ || !p.IsFinite()) return false;
  float center[3] = {p.x, p.y, p.z}, ext[3] = {halfExtents.x, halfExtents.y, halfExtents.z}, nearest[3];
  // Detour can report success when the box holds no polygon and then leaves `ref` at 0, so both
  // are checked.
  if (dtStatusFailed(query_->findNearestPoly(center, ext, &filter_, &ref, nearest)) || !ref) return false;
  onMesh = V(nearest);
  return true;
}

bool NavSystem::Path(Vector3 from, Vector3 to, NavMeshPath& out) {
  out.corners.clear();
  out.status = NavMeshPath::Status::Invalid;
  const Vector3 ext{2, 4, 2};
  dtPolyRef startRef, endRef;
  Vector3 start, end;
  if (!Nearest(from, ext, startRef, start) || !Nearest(to, ext, endRef, end)) return false;
  dtPolyRef path[kMaxPath];
  int n = 0;
  float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
  if (dtStatusFailed(query_->findPath(startRef, endRef, s, e, &filter_, path, &n, kMaxPath)) || n == 0) return false;
  // The route falls short of the goal: its end moves to the point of the last polygon closest to
  // it, so the corners stop on the surface.
  if (path[n - 1] != endRef) query_->closestPointOnPoly(path[n - 1], e, e, nullptr);
  float corners[3 * kMaxPath];
  int count = 0;
  query_->findStraightPath(s, e, path, n, corners, nullptr, nullptr, &count, kMaxPath);
  for (int i = 0; i < count; ++i) out.corners.push_back(V(corners + 3 * i));
  out.status = path[n - 1] == endRef ? NavMeshPath::Status::Complete : NavMeshPath::Status::Partial;
  return true;
}

// ---- [agents] ------------------------------------------------------------------------------------

void NavSystem::Add(NavMeshAgent* agent) {
  if (agent->record_) return;
  auto rec = std::make_unique<AgentRecord>();
  rec->agent = agent;
  rec->transform = agent->transform();
  rec->corridor.init(kMaxPath);
  // `lastWritten` is where the transform was last seen or put; Move compares against it to notice
  // that game code moved the object.
  rec->position = rec->lastWritten = rec->transform->position();
  // The agent only borrows the record. Each sits in its own allocation, so the pointer holds while
  // `agents_` grows.
  agent->record_ = rec.get();
  agents_.push_back(std::move(rec));
}

void NavSystem::Remove(NavMeshAgent* agent) {
  AgentRecord* r = agent->record_;
  if (!r) return;
  agent->record_ = nullptr;
  std::erase_if(agents_, [r](const auto& p) { return p.get() == r; });
}

void NavSystem::Locate(AgentRecord& a, Vector3 near) {
  const NavMeshAgent* ag = a.agent;
  float reach = std::max(2.0f, ag->radius * 4);
  dtPolyRef ref;
  Vector3 at;
  a.onMesh = Nearest(near, {reach, std::max(2.0f, ag->height), reach}, ref, at);
  if (!a.onMesh) return;
  float p[3] = {at.x, at.y, at.z};
  // The corridor starts over as the single polygon underfoot, which drops a route in progress; it
  // is planned again if there is a destination.
  a.corridor.reset(ref, p);
  a.position = at;
  a.hasPath = false;
  a.needsPlan = a.hasDestination;
}

namespace {

// Corners ahead and the length of the route from the agent to its end.
struct Ahead {
  float corners[3 * kMaxCorners];
  unsigned char flags[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  int count = 0;
  float remaining = 0;
};

// `maxCorners` corners at most; past them the rest of the way counts as a straight line to the end,
// which can only make the remaining distance shorter than the walk.
void LookAhead(AgentRecord& a, dtNavMeshQuery* q, const dtQueryFilter* f, Ahead& out, int maxCorners = kMaxCorners) {
  out.count = a.corridor.findCorners(out.corners, out.flags, out.polys, maxCorners, q, f);
  Vector3 prev = a.position;
  out.remaining = 0;
  // With legs of 3, 4, 2 and 1 units to four corners and the end 5 beyond the last, the distance
  // is 10 + 5 = 15.
  for (int i = 0; i < out.count; ++i) {
    Vector3 c = V(out.corners + 3 * i);
    out.remaining += Vector3::Distance(prev, c);
    prev = c;
  }
  // Beyond the corners looked at, the rest is at least the straight way to the end.
  if (out.count == maxCorners && !(out.flags[out.count - 1] & DT_STRAIGHTPATH_END))
    out.remaining += Vector3::Distance(prev, V(a.corridor.getTarget()));
  a.remaining = out.remaining;
  a.steeringTarget = out.count > 0 ? V(out.corners) : a.position;
  // A short look that ran out of corners only estimated the distance: the next ask looks further.
  a.aheadStale = maxCorners < kMaxCorners && out.count == maxCorners;
}

}  // namespace

void NavSystem::Plan(AgentRecord& a) {
  if (!query_ || !a.onMesh) return;  // stays pending until there is a surface and a place on it
  // Cleared before the search, so an unreachable destination is not searched for every frame;
  // SetDestination, an outside move or a new mesh sets it again.
  a.needsPlan = false;
  a.hasPath = false;
  a.remaining = 0;
  dtPolyRef endRef;
  Vector3 end;
  float reach = std::max(2.0f, a.agent->radius * 4);
  if (!Nearest(a.destination, {reach, std::max(4.0f, a.agent->height * 2), reach}, endRef, end)) return;
  dtPolyRef path[kMaxPath];
  int n = 0;
  float s[3] = {a.position.x, a.position.y, a.position.z}, e[3] = {end.x, end.y, end.z};
  if (dtStatusFailed(query_->findPath(a.corridor.getFirstPoly(), endRef, s, e, &filter_, path, &n, kMaxPath)) || !n)
    return;
  a.partial = path[n - 1] != endRef;
  if (a.partial) query_->closestPointOnPoly(path[n - 1], e, e, nullptr);
  a.corridor.setCorridor(e, path, n);
  a.hasPath = true;
  // The remaining distance and next corner are worked out when asked or at the next move: a
  // chaser that plans every step would otherwise pay for the corners twice.
  a.aheadStale = true;
}

void NavSystem::RefreshAhead(AgentRecord& a) {
  // Getters may call this often: only the first call after a plan or step does the work. It looks
  // 16 corners ahead, for which LookAhead leaves the flag clear.
  if (!a.aheadStale) return;
  a.aheadStale = false;
  if (!a.hasPath || !query_) return;
  Ahead ahead;
  LookAhead(a, query_.get(), &filter_, ahead);
}

bool NavSystem::SetDestination(AgentRecord& a, Vector3 target) {
  if (!target.IsFinite()) {
    Log::Error(Who(a.agent) + ": SetDestination got a position that is not finite; ignored");
    return false;
  }
  // Stored before the surface is checked: when there is none the request stays, and Move takes it
  // up once the agent can be placed. The flags must also be set before BuildPending, since Build
  // derives needsPlan from hasDestination.
  a.destination = target;
  a.hasDestination = true;
  a.needsPlan = true;
  BuildPending();
  if (!query_) {
    // Without a surface (and none being built) the agent cannot go anywhere.
    if (!a.warnedOffMesh) Log::Error(Who(a.agent) + ": there is no navigation mesh to walk on");
    a.warnedOffMesh = true;
    return false;
  }
  if (!a.onMesh) Locate(a, a.transform->position() - Vector3{0, a.agent->baseOffset, 0});
  if (!a.onMesh) {
    if (!a.warnedOffMesh) Log::Error(Who(a.agent) + ": the agent is not on the navigation mesh");
    a.warnedOffMesh = true;
    return false;
  }
  Plan(a);
  return a.hasPath;
}

void NavSystem::ResetPath(AgentRecord& a) {
  a.hasDestination = a.needsPlan = a.hasPath = false;
  a.remaining = 0;
  a.steeringTarget = a.position;
  // The corridor shrinks to the polygon underfoot but stays usable for sliding along the surface.
  // The velocity is kept, and Move brings it down.
  if (a.onMesh) {
    float p[3] = {a.position.x, a.position.y, a.position.z};
    a.corridor.reset(a.corridor.getFirstPoly(), p);
  }
}

bool NavSystem::Warp(AgentRecord& a, Vector3 position) {
  if (!position.IsFinite()) {
    Log::Error(Who(a.agent) + ": Warp got a position that is not finite; ignored");
    return false;
  }
  // The route goes first, because Locate marks an agent with a destination for planning and a warp
  // ends the walk. It is dropped even when no surface is found near `position` and the object
  // stays where it was.
  ResetPath(a);
  Locate(a, position);
  if (!a.onMesh) return false;
  a.velocity = a.desiredVelocity = Vector3::zero();
  a.transform->SetPosition(a.position + Vector3{0, a.agent->baseOffset, 0});
  a.lastWritten = a.transform->position();
  return true;
}

void NavSystem::AfterUpdate(float dt) {
  if (!query_) return;
  // Index loop: nothing here calls game code, but agents may be added by the first one's move.
  for (size_t i = 0; i < agents_.size(); ++i) Move(*agents_[i], dt);
}

void NavSystem::Move(AgentRecord& a, float dt) {
  NavMeshAgent* ag = a.agent;
  Transform* t = a.transform;
  const Vector3 lift{0, ag->baseOffset, 0};
  // The gap to `lastWritten` tells who moved the object: more than 0.001 units (1e-6 is its
  // square) means something other than this system did.
  Vector3 placed = t->position();
  if (!a.onMesh) {
    Locate(a, placed - lift);
    if (!a.onMesh) return;
    a.lastWritten = placed;
  } else if ((placed - a.lastWritten).sqrMagnitude() > 1e-6f) {
    // Game code moved the object: slide there along the surface (or find the place anew when far).
    Vector3 feet = placed - lift;
    // Up to 2 units the corridor follows along the surface and stops at its edges; beyond that the
    // agent may belong on another part altogether.
    if (Vector3::Distance(feet, a.position) > 2) {
      Locate(a, feet);
      if (!a.onMesh) return;
    } else {
      float p[3] = {feet.x, feet.y, feet.z};
      a.corridor.movePosition(p, query_.get(), &filter_);
      a.position = V(a.corridor.getPos());
    }
    a.needsPlan = a.hasDestination;
    // Noted even if the agent came to rest elsewhere, so with updatePosition off the same move is
    // not handled again every frame.
    a.lastWritten = placed;
  }
  if (a.needsPlan) Plan(a);
  // A paused frame still places and plans, but must not reach the division by `dt` below.
  if (dt <= 0) return;

  Vector3 desired;
  float toStop = 0;
  if (a.hasPath) {
    Ahead ahead;
    LookAhead(a, query_.get(), &filter_, ahead, kSteerCorners);
    toStop = ahead.remaining - ag->stoppingDistance;
    if (ahead.count > 0 && toStop > 1e-3f && !ag->isStopped) {
      Vector3 dir = V(ahead.corners) - a.position;
      dir.y = 0;
      float speed = ag->speed;
      // The speed from which braking at `acceleration` stops within `toStop`: at 8 units/s², 0.25
      // left allows sqrt(2 * 8 * 0.25) = 2, while 1 left allows 4 and the default top speed of 3.5
      // wins.
      if (ag->autoBraking) speed = std::min(speed, std::sqrt(2 * ag->acceleration * toStop));
      desired = dir.normalized() * speed;
      // Straighten the route where the next corners can be seen directly.
      a.corridor.optimizePathVisibility(ahead.corners + 3 * std::min(1, ahead.count - 1), ag->radius * 30,
                                        query_.get(), &filter_);
    }
  }
  a.desiredVelocity = desired;
  if (ag->isStopped || (!ag->autoBraking && desired == Vector3::zero())) {
    a.velocity = Vector3::zero();  // a stop is a stop; braking is for arrivals
  } else {
    // At the default acceleration and a 0.02 s frame the velocity changes by at most 0.16 units/s,
    // in direction as well as in size.
    a.velocity = Vector3::MoveTowards(a.velocity, desired, ag->acceleration * dt);
  }
  Vector3 step = a.velocity * dt;
  if (a.hasPath && step.magnitude() > std::max(0.0f, toStop)) {
    // Never past the stopping point.
    step = step.normalized() * std::max(0.0f, toStop);
    // The velocity is cut to match: 3.5 units/s for 0.02 s is a step of 0.07, and with 0.05 to go
    // it becomes 2.5.
    a.velocity = step / dt;
  }
  if (step != Vector3::zero()) {
    Vector3 to = a.position + step;
    float p[3] = {to.x, to.y, to.z};
    // movePosition keeps the point on the surface and slides it along walls, so the position is
    // read back rather than taken from `to`.
    a.corridor.movePosition(p, query_.get(), &filter_);
    a.position = V(a.corridor.getPos());
    if (a.hasPath) a.aheadStale = true;
  }
  if (ag->updatePosition) {
    t->SetPosition(a.position + lift);
    // Read back from the transform, so a small rounding there is not mistaken for a move by game
    // code.
    a.lastWritten = t->position();
  }
  // Height plays no part in facing, and at 0.01 units/s or less the heading is kept, as a nearly
  // still agent has no clear direction. At 120 degrees/s a 0.02 s frame turns 2.4 degrees at most.
  Vector3 flat{a.velocity.x, 0, a.velocity.z};
  if (ag->updateRotation && flat.sqrMagnitude() > 1e-4f)
    t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(flat), ag->angularSpeed * dt));
}

}  // namespace engine
