/*
 * Generates the built-in shapes as indexed triangles with normals and UVs. A generator fills a
 * Builder with vertices, joins them by index and takes the mesh out at the end. Round shapes
 * describe their outline as a profile of rings, which Lathe sweeps around the Y axis, while cube,
 * plane and quad place their vertices directly. Winding is settled in one place,
 * Builder::Triangle, from the vertex normals. A name table at the end links shapes to their text
 * form in both directions.
 */
#include "engine/procedural/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

using Vec3 = std::array<float, 3>;

Vec3 Sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
// The operand order matters: swapping a and b flips the sign, and with it the winding test in
// Triangle.
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Collects vertices and triangles. Triangles are turned to face along their vertices' normals, so the
// generators below only have to get the topology right, never the winding.
class Builder {
 public:
  // Appends a vertex and returns its index. Equal positions are not merged, so corners that need
  // different normals or UVs are simply added again. The normal is stored as given and should have
  // unit length.
  std::uint32_t Vertex(const Vec3& p, const Vec3& n, float u, float v) {
    data_.positions.insert(data_.positions.end(), p.begin(), p.end());
    data_.normals.insert(data_.normals.end(), n.begin(), n.end());
    data_.uvs.push_back(u);
    data_.uvs.push_back(v);
    return static_cast<std::uint32_t>(data_.VertexCount() - 1);
  }
  // The three vertices must already have been added, since their positions and normals are read
  // back. In MakeQuad, (a, c, d) has the edges (1, 0, 0) and (1, 1, 0), whose cross product is (0,
  // 0, 1). The normals sum to (0, 0, -3), the dot product is -3, and the triangle is stored as (a,
  // d, c).
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 pa = At(data_.positions, a), pb = At(data_.positions, b), pc = At(data_.positions, c);
    const Vec3 na = At(data_.normals, a), nb = At(data_.normals, b), nc = At(data_.normals, c);
    // Left as a sum, because just the sign of the dot product is used.
    const Vec3 average = {na[0] + nb[0] + nc[0], na[1] + nb[1] + nc[1], na[2] + nb[2] + nc[2]};
    if (Dot(Cross(Sub(pb, pa), Sub(pc, pa)), average) < 0) std::swap(b, c);
    data_.indices.insert(data_.indices.end(), {a, b, c});
  }
  // Moves the mesh out, so this must be the last call on a builder.
  MeshData Take() { return std::move(data_); }

 private:
  static Vec3 At(const std::vector<float>& v, std::uint32_t i) { return {v[i * 3], v[i * 3 + 1], v[i * 3 + 2]}; }
  MeshData data_;
};

// One ring of a surface of revolution around Y: radius, height and the normal's radial and Y parts.
struct ProfilePoint {
  float radius, y, normalRadial, normalY, v;
};

// Sweeps the profile around the Y axis. Rings of radius 0 are poles and get one triangle per segment.
void Lathe(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
  std::vector<std::uint32_t> previous, current;
  for (std::size_t r = 0; r < profile.size(); ++r) {
    const ProfilePoint& p = profile[r];
    current.clear();
    // One vertex more than there are segments: the last repeats the first position with u = 1
    // instead of 0, so a texture does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float angle = u * 2.0f * std::numbers::pi_v<float>;
      const float c = std::cos(angle), sn = std::sin(angle);
      current.push_back(b.Vertex({p.radius * c, p.y, p.radius * sn}, {p.normalRadial * c, p.normalY, p.normalRadial * sn}, u, p.v));
    }
    if (r > 0) {
      // Compared exactly, so profiles must store a literal 0 for a pole rather than a computed
      // sine.
      const bool topPole = profile[r - 1].radius == 0.0f, bottomPole = p.radius == 0.0f;
      for (int s = 0; s < segments; ++s) {
        // The quad is split along a-d. At a top pole a and bb coincide, which would make the first
        // triangle empty; at a bottom pole c and d do the same to the second.
        const std::uint32_t a = previous[s], bb = previous[s + 1], c = current[s], d = current[s + 1];
        if (!topPole) b.Triangle(a, bb, d);
        if (!bottomPole) b.Triangle(a, d, c);
      }
    }
    // The ring just built becomes the upper one, and the old buffer is reused after the clear
    // above.
    std::swap(previous, current);
  }
}

// A flat disc at height y facing up (+1) or down (-1).
void Cap(Builder& b, float y, float facing, int segments) {
  const std::uint32_t centre = b.Vertex({0, y, 0}, {0, facing, 0}, 0.5f, 0.5f);
  std::vector<std::uint32_t> rim;
  for (int s = 0; s <= segments; ++s) {
    const float angle = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * std::numbers::pi_v<float>;
    const float c = std::cos(angle), sn = std::sin(angle);
    rim.push_back(b.Vertex({0.5f * c, y, 0.5f * sn}, {0, facing, 0}, 0.5f + 0.5f * c, 0.5f + 0.5f * sn));
  }
  for (int s = 0; s < segments; ++s) b.Triangle(centre, rim[s], rim[s + 1]);
}

// Rings of a hemisphere of radius 0.5 centred at height centreY, from its pole to its equator.
void HemisphereProfile(std::vector<ProfilePoint>& out, float centreY, float up, int rings, float vFrom, float vTo,
                       bool includeEquator) {
  for (int i = 0; i <= rings; ++i) {
    if (i == rings && !includeEquator) break;
    const float t = static_cast<float>(i) / static_cast<float>(rings);
    const float theta = t * 0.5f * std::numbers::pi_v<float>;  // 0 at the pole, pi/2 at the equator
    const float radial = std::sin(theta), axial = std::cos(theta) * up;
    out.push_back({i == 0 ? 0.0f : 0.5f * radial, centreY + 0.5f * axial, radial, axial, vFrom + (vTo - vFrom) * t});
  }
}

}  // namespace

MeshData MakeCube() {
  Builder b;
  // Each face: its normal and two in-plane axes.
  const std::array<std::array<Vec3, 3>, 6> faces = {{
      {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}},
      {{{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
      {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}},
      {{{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}},
      {{{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}},
      {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}},
  }};
  for (const auto& [n, s, t] : faces) {
    std::uint32_t corner[4];
    // The corners go round the face: (-, -), (+, -), (+, +), (-, +). Both triangles below depend
    // on that order, sharing the diagonal from corner 0 to corner 2.
    for (int k = 0; k < 4; ++k) {
      const float du = (k == 1 || k == 2) ? 0.5f : -0.5f, dv = (k >= 2) ? 0.5f : -0.5f;
      const Vec3 p = {0.5f * n[0] + du * s[0] + dv * t[0], 0.5f * n[1] + du * s[1] + dv * t[1],
                      0.5f * n[2] + du * s[2] + dv * t[2]};
      corner[k] = b.Vertex(p, n, du + 0.5f, dv + 0.5f);
    }
    b.Triangle(corner[0], corner[1], corner[2]);
    b.Triangle(corner[0], corner[2], corner[3]);
  }
  return b.Take();
}

// The default 24 segments and 16 rings give 17 * 25 = 425 vertices and 16 * 24 * 2 - 2 * 24 = 720
// triangles, the poles saving one triangle per segment.
MeshData MakeSphere(int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rings);
    const float theta = t * std::numbers::pi_v<float>;
    const float radial = std::sin(theta), axial = std::cos(theta);
    const bool pole = i == 0 || i == rings;
    // In float, sin(pi) is close to 0 but not equal to it, so both poles get a literal 0 for Lathe
    // to recognise.
    profile.push_back({pole ? 0.0f : 0.5f * radial, 0.5f * axial, pole ? 0.0f : radial, axial, 1.0f - t});
  }
  Builder b;
  Lathe(b, profile, segments);
  return b.Take();
}

// The half spheres sit at y = 0.5 and y = -0.5, and the band between their equators forms the
// straight body. v goes from 1 to 0.75 over the top, to 0.25 along the body and to 0 at the
// bottom.
MeshData MakeCapsule(int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 2);
  std::vector<ProfilePoint> profile;
  HemisphereProfile(profile, 0.5f, 1.0f, capRings, 1.0f, 0.75f, true);
  std::vector<ProfilePoint> bottom;
  HemisphereProfile(bottom, -0.5f, -1.0f, capRings, 0.0f, 0.25f, true);
  // Generated from pole to equator, so it is added in reverse to keep the profile running
  // downwards.
  profile.insert(profile.end(), bottom.rbegin(), bottom.rend());
  Builder b;
  Lathe(b, profile, segments);
  return b.Take();
}

MeshData MakeCylinder(int segments) {
  segments = std::max(segments, 3);
  Builder b;
  // Two rings with horizontal normals make the wall. With 24 segments it has 50 vertices, and the
  // caps add 26 each.
  Lathe(b, {{0.5f, 1.0f, 1.0f, 0.0f, 1.0f}, {0.5f, -1.0f, 1.0f, 0.0f, 0.0f}}, segments);
  Cap(b, 1.0f, 1.0f, segments);
  Cap(b, -1.0f, -1.0f, segments);
  return b.Take();
}

// Ten cells give 11 * 11 = 121 vertices and 200 triangles; neighbouring cells share vertices, as
// all normals agree.
MeshData MakePlane(int cells) {
  cells = std::max(cells, 1);
  Builder b;
  const int n = cells + 1;
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(cells), v = static_cast<float>(z) / static_cast<float>(cells);
      // Position runs against the UVs: u = 0 lies at x = 5 and u = 1 at x = -5, and likewise for v
      // and z.
      b.Vertex({5.0f - 10.0f * u, 0.0f, 5.0f - 10.0f * v}, {0, 1, 0}, u, v);
    }
  }
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) {
      // Relies on the row-by-row order in which the loop above added the vertices.
      const auto at = [n](int cx, int cz) { return static_cast<std::uint32_t>(cz * n + cx); };
      b.Triangle(at(x, z), at(x + 1, z), at(x + 1, z + 1));
      b.Triangle(at(x, z), at(x + 1, z + 1), at(x, z + 1));
    }
  }
  return b.Take();
}

MeshData MakeQuad() {
  Builder b;
  const Vec3 n = {0, 0, -1};
  const std::uint32_t a = b.Vertex({-0.5f, -0.5f, 0}, n, 0, 0), c = b.Vertex({0.5f, -0.5f, 0}, n, 1, 0);
  const std::uint32_t d = b.Vertex({0.5f, 0.5f, 0}, n, 1, 1), e = b.Vertex({-0.5f, 0.5f, 0}, n, 0, 1);
  b.Triangle(a, c, d);
  b.Triangle(a, d, e);
  return b.Take();
}

MeshData MakePrimitive(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Cube: return MakeCube();
    case PrimitiveShape::Sphere: return MakeSphere();
    case PrimitiveShape::Capsule: return MakeCapsule();
    case PrimitiveShape::Cylinder: return MakeCylinder();
    case PrimitiveShape::Plane: return MakePlane();
    case PrimitiveShape::Quad: return MakeQuad();
  }
  // Reached for a value outside the enumeration; the mesh is then empty.
  return {};
}

namespace {
// Serves both lookups below, so a new shape needs a row here as well as a case above.
constexpr std::array<std::pair<PrimitiveShape, std::string_view>, 6> kShapeNames = {{
    {PrimitiveShape::Cube, "Cube"},
    {PrimitiveShape::Sphere, "Sphere"},
    {PrimitiveShape::Capsule, "Capsule"},
    {PrimitiveShape::Cylinder, "Cylinder"},
    {PrimitiveShape::Plane, "Plane"},
    {PrimitiveShape::Quad, "Quad"},
}};
}  // namespace

// The view refers to a string literal and stays valid for the whole run; it is empty for an
// unknown value.
std::string_view PrimitiveShapeName(PrimitiveShape shape) {
  for (const auto& [s, name] : kShapeNames) {
    if (s == shape) return name;
  }
  return {};
}

// The match is exact, case included: "cube" finds nothing.
std::optional<PrimitiveShape> PrimitiveShapeFromName(std::string_view name) {
  for (const auto& [s, n] : kShapeNames) {
    if (n == name) return s;
  }
  return std::nullopt;
}

}  // namespace engine
