/*
 * Bends a private copy of a model part on the CPU. Start finds the part, the node showing it and
 * the scene objects acting as its joints, then gives the copy to the MeshFilter. LateUpdate blends
 * the joint matrices for each vertex and writes the result into that copy, reading from the
 * untouched rest mesh so that bending does not build up from frame to frame.
 */
#include "engine/render/SkinnedMesh.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/render/MeshFilter.h"

namespace engine {

NAVAL_REFLECT(SkinnedMesh) { r.Field("model", &SkinnedMesh::model).Field("part", &SkinnedMesh::part); }

void SkinnedMesh::Start() {
  part_ = model ? model->FindPart(part) : nullptr;
  if (!part_ || part_->joints.empty()) {
    Log::Error("SkinnedMesh on " + gameObject()->name + ": no skinned part \"" + part + "\" in model " +
               (model ? "\"" + model->name + "\"" : std::string("(none)")));
    // Leaves bent_ empty, which makes LateUpdate do nothing.
    return;
  }
  // The node that shows the part, and the object the model hangs under (its nodes' host).
  int node = -1;
  // Stops at the first node that lists the part, compared by address within the model's part
  // array.
  for (std::size_t n = 0; n < model->nodes.size() && node < 0; ++n) {
    const auto& ps = model->nodes[n].parts;
    for (int p : ps)
      if (&model->parts[static_cast<std::size_t>(p)] == part_) node = static_cast<int>(n);
  }
  if (node < 0) return;
  skin_ = model->nodes[static_cast<std::size_t>(node)].skin;
  if (skin_ < 0) return;
  Transform* host = transform();
  // A part beyond a node's first hangs one object below the node's own.
  if (gameObject()->name != model->nodes[static_cast<std::size_t>(node)].name && host->parent()) host = host->parent();
  // Climbs one object for each node from this one up to its root, so a node with one ancestor
  // climbs twice and ends at the model's host.
  for (int n = node; n >= 0 && host; n = model->nodes[static_cast<std::size_t>(n)].parent) host = host->parent();
  if (!host) return;
  // Kept in the skin's joint order, because inverseBind and the part's joint indices use the same
  // numbering.
  for (int j : model->skins[static_cast<std::size_t>(skin_)].joints) joints_.push_back(host->Find(model->NodePath(j)));
  // Same name as the rest shape, so a dump of the scene names a mesh that loads.
  bent_ = Mesh::FromData(part_->mesh->name, part_->mesh->data());
  if (auto* filter = GetComponent<MeshFilter>()) filter->mesh = bent_;
}

void SkinnedMesh::LateUpdate() {
  if (!bent_ || skin_ < 0) return;
  const ModelSkin& skin = model->skins[static_cast<std::size_t>(skin_)];
  const Matrix4x4 toMesh = transform()->worldToLocalMatrix();
  std::vector<Matrix4x4> joint(joints_.size());
  for (std::size_t j = 0; j < joints_.size(); ++j) {
    const Transform* t = joints_[j].get();
    // Read right to left: rest mesh into joint space, out to the world, then back into this
    // object's space. A joint that no longer resolves contributes the identity.
    joint[j] = t ? toMesh * t->localToWorldMatrix() * skin.inverseBind[j] : Matrix4x4::identity();
  }
  const MeshData& rest = part_->mesh->data();
  const std::size_t count = rest.VertexCount();
  std::vector<Vector3> positions(count), normals;
  if (!rest.normals.empty()) normals.resize(count);
  for (std::size_t v = 0; v < count; ++v) {
    Matrix4x4 blend;
    std::fill(std::begin(blend.m), std::end(blend.m), 0.0f);
    float total = 0;
    for (int k = 0; k < 4; ++k) {
      // Four weights and joints are stored per vertex, so vertex 2 uses entries 8 to 11.
      const float w = part_->weights[v * 4 + static_cast<std::size_t>(k)];
      if (w <= 0) continue;
      const Matrix4x4& m = joint[part_->joints[v * 4 + static_cast<std::size_t>(k)]];
      for (int e = 0; e < 16; ++e) blend.m[e] += m.m[e] * w;
      total += w;
    }
    // A vertex without weights stays at its rest position; the zero matrix would pull it to the
    // origin.
    if (total <= 0) blend = Matrix4x4::identity();
    const Vector3 p{rest.positions[v * 3], rest.positions[v * 3 + 1], rest.positions[v * 3 + 2]};
    positions[v] = blend.MultiplyPoint3x4(p);
    // Blending matrices can change a normal's length, so it is brought back to 1.
    if (!normals.empty())
      normals[v] = blend.MultiplyVector({rest.normals[v * 3], rest.normals[v * 3 + 1], rest.normals[v * 3 + 2]}).normalized();
  }
  bent_->SetVertices(positions);
  if (!normals.empty()) bent_->SetNormals(normals);
}

}  // namespace engine
