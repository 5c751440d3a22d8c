#pragma once
// Marks a level's walkable geometry: when enabled (at scene load) it asks for a build of the
// navigation mesh from the static colliders on `layers` (among this object and its descendants, or
// the whole scene), done before the next frame's Start calls or on the first query.
// Scene keys: layers [everything], collectChildrenOnly [false], agentRadius [0.5], agentHeight [2],
// agentClimb [0.4], agentSlope [45], cellSize [0.2].
#include "engine/core/Component.h"
#include "engine/core/Tags.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshSurface final : public Component {
  NAVAL_COMPONENT(NavMeshSurface, Component)

 public:
  LayerMask layers = LayerMask::Everything();
  bool collectChildrenOnly = false;
  float agentRadius = 0.5f;
  float agentHeight = 2;
  float agentClimb = 0.4f;
  float agentSlope = 45;  // degrees
  float cellSize = 0.2f;

  // Builds now. False, with an error line, when nothing walkable was found.
  bool BuildNavMesh();
  NavMeshBuildSettings Settings() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
