/*
 * Asks NavSystem for a surface when the component is enabled and withdraws it when disabled.
 * BuildNavMesh skips the request and builds at once from this component's colliders alone, whereas
 * a requested build joins the colliders of all registered surfaces.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/World.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"

namespace engine {

NAVAL_REFLECT(NavMeshSurface) {
  r.Field("layers", &NavMeshSurface::layers)
      .Field("collectChildrenOnly", &NavMeshSurface::collectChildrenOnly)
      .Field("agentRadius", &NavMeshSurface::agentRadius)
      .Field("agentHeight", &NavMeshSurface::agentHeight)
      .Field("agentClimb", &NavMeshSurface::agentClimb)
      .Field("agentSlope", &NavMeshSurface::agentSlope)
      .Field("cellSize", &NavMeshSurface::cellSize);
}

NavMeshBuildSettings NavMeshSurface::Settings() const {
  NavMeshBuildSettings s;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.agentClimb = agentClimb;
  s.agentSlope = agentSlope;
  s.cellSize = cellSize;
  // The vertical cell follows the horizontal one: 0.2 gives 0.1. minRegionArea has no field here
  // and keeps its default.
  s.cellHeight = cellSize / 2;
  return s;
}

bool NavMeshSurface::BuildNavMesh() {
  NavGeometry geometry;
  geometry.AddColliders(collectChildrenOnly ? gameObject()->GetComponentsInChildren<Collider>()
                                            : NavSystem::FindColliders(),
                        layers);
  if (geometry.empty()) {
    Log::Error("NavMesh: NavMeshSurface on '" + name() + "' found no static collider on its layers to walk on");
    return false;
  }
  // The result replaces the current mesh; a build still pending is not cancelled and would replace
  // this one in turn.
  return NavSystem::Current().Build(Settings(), geometry.verts, geometry.tris);
}

// The build waits for the next frame (or the first query), when the whole scene is awake.
void NavMeshSurface::OnEnable() { NavSystem::Current().RequestSurfaceBuild(this); }

void NavMeshSurface::OnDisable() {
  // At shutdown the world or its navigation system may already be gone, so neither is assumed
  // here.
  if (World::HasCurrent())
    if (NavSystem* nav = World::Current().FindSystem<NavSystem>()) nav->RemoveSurface(this);
}

}  // namespace engine
