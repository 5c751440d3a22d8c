#pragma once
// Plain triangle-mesh data: what procedural generators produce, what the headless mesh model can hold
// and what the desktop renderer uploads. No graphics API in here.
//
// Winding rule: for every triangle (a, b, c), cross(b - a, c - a) points out of the front face. With
// the engine's left-handed world (+X right, +Y up, +Z forward) front faces appear clockwise on screen.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct MeshData {
  std::vector<float> positions;  // x, y, z per vertex (local units)
  std::vector<float> normals;    // x, y, z per vertex, unit length; empty: the renderer shades flat
  std::vector<float> uvs;        // u, v per vertex; may be empty
  std::vector<float> colors;     // r, g, b, a per vertex (0..1); may be empty
  std::vector<std::uint32_t> indices;  // three per triangle

  std::size_t VertexCount() const { return positions.size() / 3; }
  std::size_t TriangleCount() const { return indices.size() / 3; }
  // True when every stream has a whole number of entries per vertex and every index is in range.
  bool IsValid() const;
};

}  // namespace engine
