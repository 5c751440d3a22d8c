/*
 * Gathers scene shapes into one list of world-space triangles for the bake. AddColliders filters
 * the colliders, picks a template mesh or the collider's own, and hands Append a function that
 * places each vertex; AddWorldMesh passes on points already in world space. Everything is
 * appended, so several calls on one NavGeometry add up, and nothing is welded or checked for
 * duplicates.
 */
#include "engine/nav/NavGeometry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/procedural/Primitives.h"

namespace engine {

namespace {

// Appends `mesh` with each vertex placed by `place` (local vertex -> world point).
template <class Place>
void Append(NavGeometry& g, const MeshData& mesh, Place&& place) {
  // Indices of `mesh` count from its own first vertex, so they shift by the vertices already
  // stored: with 24 floats in `verts`, base is 8 and index 0 becomes 8.
  int base = static_cast<int>(g.verts.size() / 3);
  for (size_t i = 0; i + 2 < mesh.positions.size(); i += 3) {
    Vector3 w = place(Vector3{mesh.positions[i], mesh.positions[i + 1], mesh.positions[i + 2]});
    g.verts.insert(g.verts.end(), {w.x, w.y, w.z});
  }
  for (uint32_t index : mesh.indices) g.tris.push_back(base + static_cast<int>(index));
}

}  // namespace

void NavGeometry::AddWorldMesh(const MeshData& mesh) {
  Append(*this, mesh, [](Vector3 p) { return p; });
}

void NavGeometry::AddColliders(const std::vector<Collider*>& colliders, LayerMask layers) {
  static const MeshData cube = MakeCube();
  static const MeshData sphere = MakeSphere(12, 8);
  for (Collider* c : colliders) {
    if (!c->isActiveAndEnabled() || c->isTrigger() || !layers.Contains(c->gameObject()->layer())) continue;
    if (c->GetComponentInParent<Rigidbody>()) continue;  // moves: not part of the ground
    const Transform* t = c->transform();
    detail::ShapeDesc d = c->Describe();
    switch (d.kind) {
      case detail::ShapeDesc::Box:
        // A box whose size is zero, negative or NaN along one axis adds nothing.
        if (d.size.x > 0 && d.size.y > 0 && d.size.z > 0)
          Append(*this, cube, [&](Vector3 p) { return t->TransformPoint(d.center + Vector3::Scale(p, d.size)); });
        break;
      case detail::ShapeDesc::Sphere:
        if (d.radius > 0)
          Append(*this, sphere, [&](Vector3 p) { return t->TransformPoint(d.center + p * (2 * d.radius)); });
        break;
      case detail::ShapeDesc::Capsule: {
        if (!(d.radius > 0) || d.direction < 0 || d.direction > 2) break;
        // A box around the capsule is close enough for what agents walk around.
        Vector3 size{2 * d.radius, 2 * d.radius, 2 * d.radius};
        // Radius 0.5 and height 2 along y give a 1 x 2 x 1 box; a height below the diameter is
        // raised to it, leaving a cube.
        size[d.direction] = std::max(d.height, 2 * d.radius);
        Append(*this, cube, [&](Vector3 p) { return t->TransformPoint(d.center + Vector3::Scale(p, size)); });
        break;
      }
      case detail::ShapeDesc::Mesh:
      case detail::ShapeDesc::ConvexMesh:
        if (d.mesh && d.mesh->IsValid()) Append(*this, *d.mesh, [&](Vector3 p) { return t->TransformPoint(p); });
        break;
      case detail::ShapeDesc::Plane:
        Log::Warning("NavMesh: the PlaneCollider on '" + c->name() +
                     "' is endless and is left out; give the ground a box or a mesh to walk on");
        break;
    }
  }
}

}  // namespace engine
