#pragma once
// Triangle mesh data that code may rebuild at run time (a light cone every frame), around the plain
// engine::MeshData the desktop renderer uploads.
//
// Loaded by name: the built-in primitives "Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"
// (sizes in engine/procedural/Primitives.h). Other names give one error line and no mesh.
//
// Backend: data() is what to draw; version() changes with every edit, so a renderer re-uploads only
// meshes that changed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/procedural/MeshData.h"

namespace engine {

class Mesh : public Asset {
 public:
  static const char* AssetTypeName() { return "Mesh"; }
  static std::shared_ptr<Mesh> Create(std::string name = "Mesh");
  static std::shared_ptr<Mesh> FromData(std::string name, MeshData data);
  // A built-in primitive by name ("Cube", ...): none with an error line for other names.
  static std::shared_ptr<Mesh> Primitive(const std::string& shapeName);

  // Local positions. Setting fewer vertices than the triangles use clears the triangles; streams of
  // another length (normals, colours, UVs) are dropped, as they no longer match.
  std::vector<Vector3> vertices() const;
  void SetVertices(const std::vector<Vector3>& vertices);
  // Three indices per triangle; an index outside the vertices refuses the whole list with an error
  // line (the old triangles stay).
  std::vector<int> triangles() const;
  void SetTriangles(const std::vector<int>& triangles);
  std::vector<Color> colors() const;
  void SetColors(const std::vector<Color>& colors);  // one per vertex, else refused with an error line
  std::vector<Vector3> normals() const;
  void SetNormals(const std::vector<Vector3>& normals);
  std::vector<Vector2> uv() const;
  void SetUVs(const std::vector<Vector2>& uvs);
  void RecalculateNormals();  // smooth normals from the triangles
  void Clear();               // no vertices, no triangles

  int vertexCount() const { return static_cast<int>(data_.VertexCount()); }
  const MeshData& data() const { return data_; }
  std::uint64_t version() const { return version_; }

 private:
  MeshData data_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
