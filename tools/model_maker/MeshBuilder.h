#pragma once
// Vertex-coloured triangle meshes for the model generator, in the engine's space (+X starboard,
// +Y up, +Z forward, front faces where cross(b - a, c - a) points). Solids are added convex piece by
// piece and turned to face away from their own centre, so no piece can come out inside-out.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace model_maker {

using engine::Quaternion;
using engine::Vector3;

struct Rgb {
  float r = 1, g = 1, b = 1;
};

class MeshBuilder {
 public:
  std::vector<float> positions, normals, colors;  // colours rgba
  std::vector<std::uint32_t> indices;

  bool empty() const { return indices.empty(); }

  // A facet with its own corners (crisp edges).
  void Triangle(Vector3 a, Vector3 b, Vector3 c, Rgb color);
  void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Rgb color);
  // Makes the triangles from `first` on face away from `centre` (convex pieces only).
  void FaceOutFrom(std::size_t firstIndex, Vector3 centre);
  // A smooth surface over a grid of rows x columns of points; normals are averaged over the facets.
  // Which way is out: `outsideHint` when given (terrain: up), else away from the line along Z through
  // `insidePoint` (a hull wraps around it). The first facet decides for all.
  void Grid(const std::vector<std::vector<Vector3>>& points, const std::vector<std::vector<Rgb>>& colors, Vector3 outsideHint,
            Vector3 insidePoint);

  // Convex solids, faced outward. Rotation turns the solid about its centre.
  void Box(Vector3 centre, Vector3 size, Rgb color, Quaternion rotation = Quaternion::identity());
  // A box whose top face is `topScale` of the bottom and shifted by `topShift` along z (sloped walls).
  void Wedge(Vector3 centre, Vector3 size, float topScaleX, float topScaleZ, float topShiftZ, Rgb color);
  // A cylinder or cone along `axis` (a unit axis: up, forward or right) from `base`.
  void Cylinder(Vector3 base, Vector3 axis, float length, float radiusBase, float radiusTop, int sides, Rgb color);
  void Sphere(Vector3 centre, Vector3 radii, int rings, int sides, Rgb color);

  // Appends another mesh moved by `offset` and turned by `rotation`.
  void Append(const MeshBuilder& other, Vector3 offset, Quaternion rotation = Quaternion::identity());
};

// Fixed-sequence random numbers: the generator's output never depends on the library or machine.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  float Next() {  // 0..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x1000000);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }

 private:
  std::uint32_t state_;
};

Rgb Shade(Rgb c, float f);

}  // namespace model_maker
