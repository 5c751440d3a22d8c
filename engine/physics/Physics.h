#pragma once
// Scene queries and global settings of the current world's physics.
//
// Queries see the scene as of the last physics step, plus colliders enabled since then. Call
// SyncTransforms first to see objects moved by code in between.
#include <cmath>
#include <vector>

#include "engine/core/Tags.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

enum class QueryTriggerInteraction {
  UseGlobal,  // Physics::queriesHitTriggers decides
  Ignore,
  Collide,
};

class Physics {
 public:
  static constexpr float Infinity = INFINITY;
  static constexpr LayerMask AllLayers = LayerMask::Everything();
  // Every layer but "Ignore Raycast".
  static constexpr LayerMask DefaultRaycastLayers = LayerMask(~(1u << Layers::IgnoreRaycast));

  // Units/s² (default (0, -9.81, 0)).
  static Vector3 gravity();
  static void SetGravity(Vector3 g);
  // Whether queries report trigger colliders by default (true).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // Nearest hit along the ray. `direction` need not be unit; a zero or non-finite one is refused
  // with an error line. `maxDistance` in world units.
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                      LayerMask mask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                      LayerMask mask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                      LayerMask mask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask mask = DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider the ray crosses, nearest first.
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                            LayerMask mask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A sphere of `radius` swept along the ray; nearest hit. Shapes already overlapping the start are
  // not reported.
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance = Infinity, LayerMask mask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider touching the sphere, each once, in the order the colliders joined this world's
  // physics (their serial numbers): the same in every run of a scene, whatever else the process
  // runs beside it.
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(Vector3 center, float radius, LayerMask mask = AllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // The layer collision matrix: colliders on ignored layer pairs neither touch nor trigger.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // One pair of colliders that neither touch nor trigger (both must be enabled).
  static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);

  // Pushes transforms moved by code since the last step into the physics scene.
  static void SyncTransforms();
};

}  // namespace engine
