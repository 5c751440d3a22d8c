/*
 * Turns mesh names into meshes and gives callers typed access to the flat number streams of a
 * MeshData. At start-up a loader is registered with Assets; it takes "model#part" names from a
 * loaded Model and builds other names as primitives. The getters unpack the streams into fresh
 * vectors, so changing a returned vector does nothing until it is handed to the matching setter.
 * Positions set the vertex count against which the other setters check their input, so they go in
 * first. Each accepted edit raises version_, while a refused one leaves both data and version
 * alone.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/Model.h"
#include "engine/procedural/Primitives.h"

namespace engine {
namespace {
// A name such as "Tank#Turret" loads the model "Tank" and looks up its part "Turret"; a missing
// model or part gives null. A name without '#' has to be a primitive shape.
std::shared_ptr<Asset> LoadMesh(const std::string& name) {
  std::string model, part;
  if (SplitModelPieceName(name, model, part)) {
    const auto m = Assets::Load<Model>(model);
    const ModelPart* p = m ? m->FindPart(part) : nullptr;
    // This is the model's own mesh, not a copy, so an edit made through it shows wherever that
    // part is used.
    return p ? p->mesh : nullptr;
  }
  auto shape = PrimitiveShapeFromName(name);
  if (!shape) return nullptr;  // reported by the asset registry, naming the mesh
  return Mesh::FromData(name, MakePrimitive(*shape));
}

[[maybe_unused]] const bool registered = [] {
  Assets::RegisterLoader(Mesh::AssetTypeName(), &LoadMesh);
  return true;
}();
}  // namespace

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
  auto m = std::make_shared<Mesh>();
  m->name = std::move(name);
  return m;
}

// The streams and indices are taken as given: the checks in the setters do not run here, so the
// caller must pass data that already fits together.
std::shared_ptr<Mesh> Mesh::FromData(std::string name, MeshData data) {
  auto m = Create(std::move(name));
  m->data_ = std::move(data);
  return m;
}

std::shared_ptr<Mesh> Mesh::Primitive(const std::string& shapeName) { return Assets::Load<Mesh>(shapeName); }

std::vector<Vector3> Mesh::vertices() const {
  std::vector<Vector3> out(data_.VertexCount());
  for (size_t i = 0; i < out.size(); ++i) out[i] = {data_.positions[3 * i], data_.positions[3 * i + 1], data_.positions[3 * i + 2]};
  return out;
}

void Mesh::SetVertices(const std::vector<Vector3>& vertices) {
  size_t n = vertices.size();
  data_.positions.resize(3 * n);
  for (size_t i = 0; i < n; ++i) {
    data_.positions[3 * i] = vertices[i].x;
    data_.positions[3 * i + 1] = vertices[i].y;
    data_.positions[3 * i + 2] = vertices[i].z;
  }
  // Normals hold 3 floats per vertex, colours 4 and UVs 2. Going from 4 to 6 vertices leaves 12
  // normal floats where 18 are needed, so they are dropped. With an equal count they stay, even
  // though the positions may have moved; RecalculateNormals brings them up to date.
  if (data_.normals.size() != 3 * n) data_.normals.clear();
  if (data_.colors.size() != 4 * n) data_.colors.clear();
  if (data_.uvs.size() != 2 * n) data_.uvs.clear();
  // One index past the end drops the whole list, as the remaining triangles would no longer form
  // the intended surface. With 4 vertices, index 4 is the first that does not fit.
  for (std::uint32_t index : data_.indices)
    if (index >= n) {
      data_.indices.clear();
      break;
    }
  ++version_;
}

std::vector<int> Mesh::triangles() const { return std::vector<int>(data_.indices.begin(), data_.indices.end()); }

void Mesh::SetTriangles(const std::vector<int>& triangles) {
  if (triangles.size() % 3 != 0) {
    Log::Error("Mesh '" + name + "': " + std::to_string(triangles.size()) +
               " triangle indices is not a multiple of 3; the triangles are unchanged");
    return;
  }
  // The whole list is checked before anything is assigned, so a bad index near the end cannot
  // leave a half-replaced list. The sign test comes first, so the cast sees no negative number.
  for (int index : triangles)
    if (index < 0 || static_cast<size_t>(index) >= data_.VertexCount()) {
      Log::Error("Mesh '" + name + "': triangle index " + std::to_string(index) + " is outside the " +
                 std::to_string(data_.VertexCount()) + " vertices; the triangles are unchanged");
      return;
    }
  data_.indices.assign(triangles.begin(), triangles.end());
  ++version_;
}

std::vector<Color> Mesh::colors() const {
  std::vector<Color> out(data_.colors.size() / 4);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = {data_.colors[4 * i], data_.colors[4 * i + 1], data_.colors[4 * i + 2], data_.colors[4 * i + 3]};
  return out;
}

void Mesh::SetColors(const std::vector<Color>& colors) {
  // An empty list passes the check and removes the colour stream. The same holds for normals and
  // UVs below.
  if (!colors.empty() && colors.size() != data_.VertexCount()) {
    Log::Error("Mesh '" + name + "': " + std::to_string(colors.size()) + " colours for " +
               std::to_string(data_.VertexCount()) + " vertices; the colours are unchanged");
    return;
  }
  data_.colors.resize(4 * colors.size());
  for (size_t i = 0; i < colors.size(); ++i) {
    data_.colors[4 * i] = colors[i].r;
    data_.colors[4 * i + 1] = colors[i].g;
    data_.colors[4 * i + 2] = colors[i].b;
    data_.colors[4 * i + 3] = colors[i].a;
  }
  ++version_;
}

std::vector<Vector3> Mesh::normals() const {
  std::vector<Vector3> out(data_.normals.size() / 3);
  for (size_t i = 0; i < out.size(); ++i) out[i] = {data_.normals[3 * i], data_.normals[3 * i + 1], data_.normals[3 * i + 2]};
  return out;
}

void Mesh::SetNormals(const std::vector<Vector3>& normals) {
  if (!normals.empty() && normals.size() != data_.VertexCount()) {
    Log::Error("Mesh '" + name + "': " + std::to_string(normals.size()) + " normals for " +
               std::to_string(data_.VertexCount()) + " vertices; the normals are unchanged");
    return;
  }
  data_.normals.resize(3 * normals.size());
  for (size_t i = 0; i < normals.size(); ++i) {
    data_.normals[3 * i] = normals[i].x;
    data_.normals[3 * i + 1] = normals[i].y;
    data_.normals[3 * i + 2] = normals[i].z;
  }
  ++version_;
}

std::vector<Vector2> Mesh::uv() const {
  std::vector<Vector2> out(data_.uvs.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = {data_.uvs[2 * i], data_.uvs[2 * i + 1]};
  return out;
}

void Mesh::SetUVs(const std::vector<Vector2>& uvs) {
  if (!uvs.empty() && uvs.size() != data_.VertexCount()) {
    Log::Error("Mesh '" + name + "': " + std::to_string(uvs.size()) + " UVs for " +
               std::to_string(data_.VertexCount()) + " vertices; the UVs are unchanged");
    return;
  }
  data_.uvs.resize(2 * uvs.size());
  for (size_t i = 0; i < uvs.size(); ++i) {
    data_.uvs[2 * i] = uvs[i].x;
    data_.uvs[2 * i + 1] = uvs[i].y;
  }
  ++version_;
}

// Adds each triangle's face normal to its three corners and then scales the sums to unit length.
// Corners are merged by index only: two vertices at the same position with different indices keep
// separate normals, which gives a hard edge.
void Mesh::RecalculateNormals() {
  std::vector<Vector3> pos = vertices();
  std::vector<Vector3> sum(pos.size());
  // Written as t + 2 < size rather than t < size - 2, because the unsigned subtraction would wrap
  // around for an empty list.
  for (size_t t = 0; t + 2 < data_.indices.size(); t += 3) {
    std::uint32_t a = data_.indices[t], b = data_.indices[t + 1], c = data_.indices[t + 2];
    // Unnormalised: larger faces weigh more, which keeps small slivers from bending the normal.
    Vector3 n = Vector3::Cross(pos[b] - pos[a], pos[c] - pos[a]);
    sum[a] += n;
    sum[b] += n;
    sum[c] += n;
  }
  for (Vector3& n : sum) n = n.normalized();
  // There is one sum per vertex, so the count check in SetNormals passes, and it also raises the
  // version.
  SetNormals(sum);
}

void Mesh::Clear() {
  data_ = {};
  // The version goes on rising instead of starting over, so a renderer that remembers an older
  // number still notices the change.
  ++version_;
}

}  // namespace engine
