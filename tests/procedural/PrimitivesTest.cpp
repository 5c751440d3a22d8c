/*
 * Checks the built-in primitive meshes against exact geometry. The closed shapes share one
 * parameterised test, which measures a mesh by its signed volume, its bounding box and the facing
 * of its triangles. The flat shapes enclose no volume, so they are held to a facing direction and
 * a triangle count instead. Small vector helpers do this arithmetic in double, apart from the
 * engine's own maths. The last tests cover the lookup of shapes by name and the broken meshes that
 * IsValid must refuse.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "engine/procedural/Primitives.h"

namespace engine {
namespace {

using V = std::array<double, 3>;
// Positions are packed three numbers to a vertex, so vertex 2 starts at element 6. The index must
// be below the vertex count.
V At(const MeshData& m, std::uint32_t i) { return {m.positions[i * 3], m.positions[i * 3 + 1], m.positions[i * 3 + 2]}; }
V Cross(V a, V b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }
V Sub(V a, V b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double Dot(V a, V b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Signed volume by the divergence theorem: positive only when every face winds outward.
double SignedVolume(const MeshData& m) {
  double v = 0;
  for (std::size_t t = 0; t < m.indices.size(); t += 3)
    v += Dot(At(m, m.indices[t]), Cross(At(m, m.indices[t + 1]), At(m, m.indices[t + 2]))) / 6.0;
  return v;
}

struct ClosedCase {
  PrimitiveShape shape;
  double volume;
  V halfExtent;
  double volumeTolerance;  // tessellation makes round shapes a little smaller than the true solid
  friend void PrintTo(const ClosedCase& c, std::ostream* os) { *os << PrimitiveShapeName(c.shape); }
};

class ClosedPrimitive : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedPrimitive, HasTheBuiltInSizeAndWindsOutward) {
  const ClosedCase& c = GetParam();
  const MeshData m = MakePrimitive(c.shape);
  ASSERT_TRUE(m.IsValid());
  ASSERT_EQ(m.normals.size(), m.positions.size());
  EXPECT_EQ(m.uvs.size(), m.VertexCount() * 2);
  EXPECT_NEAR(SignedVolume(m), c.volume, c.volume * c.volumeTolerance) << PrimitiveShapeName(c.shape);

  // The box starts inside out, so the first vertex sets both ends on each axis.
  V lo{1e9, 1e9, 1e9}, hi{-1e9, -1e9, -1e9};
  for (std::uint32_t i = 0; i < m.VertexCount(); ++i) {
    const V p = At(m, i);
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
    const V n = {m.normals[i * 3], m.normals[i * 3 + 1], m.normals[i * 3 + 2]};
    // This is the squared length: a tolerance of 1e-4 lets the length itself be off by about 5e-5.
    EXPECT_NEAR(Dot(n, n), 1.0, 1e-4);
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(hi[k], c.halfExtent[k], 1e-5) << "axis " << k;
    EXPECT_NEAR(lo[k], -c.halfExtent[k], 1e-5) << "axis " << k;
  }
  // Every face of these convex shapes looks away from the centre.
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    // The bounds above are symmetric about the origin, so the centroid of a face also serves as
    // its outward direction. One flipped face among many could hide within a 3 percent volume
    // tolerance; here it fails by its own number.
    const V a = At(m, m.indices[t]), b = At(m, m.indices[t + 1]), cc = At(m, m.indices[t + 2]);
    const V centroid = {(a[0] + b[0] + cc[0]) / 3, (a[1] + b[1] + cc[1]) / 3, (a[2] + b[2] + cc[2]) / 3};
    ASSERT_GT(Dot(Cross(Sub(b, a), Sub(cc, a)), centroid), 0.0) << PrimitiveShapeName(c.shape) << " triangle " << t / 3;
  }
}

const double kPi = std::numbers::pi;
// Volumes follow from radius 0.5. The capsule is a whole sphere, pi x 0.25 x 2/3, plus a cylinder
// of length 1, pi x 0.25 x 1, together about 1.309. The plain cylinder is 2 long, about 1.571. The
// cube has no curves to approximate, hence its far tighter tolerance.
INSTANTIATE_TEST_SUITE_P(Shapes, ClosedPrimitive,
                         ::testing::Values(ClosedCase{PrimitiveShape::Cube, 1.0, {0.5, 0.5, 0.5}, 1e-6},
                                           ClosedCase{PrimitiveShape::Sphere, kPi / 6, {0.5, 0.5, 0.5}, 0.03},
                                           ClosedCase{PrimitiveShape::Capsule, kPi * 0.25 * (2.0 / 3 + 1), {0.5, 1, 0.5}, 0.03},
                                           ClosedCase{PrimitiveShape::Cylinder, kPi * 0.25 * 2, {0.5, 1, 0.5}, 0.03}),
                         [](const auto& info) { return std::string(PrimitiveShapeName(info.param.shape)); });

TEST(FlatPrimitive, PlaneFacesUpAndQuadFacesMinusZ) {
  const struct {
    PrimitiveShape shape;
    V facing;
    std::size_t triangles;
  } cases[] = {{PrimitiveShape::Plane, {0, 1, 0}, 200}, {PrimitiveShape::Quad, {0, 0, -1}, 2}};
  for (const auto& c : cases) {
    const MeshData m = MakePrimitive(c.shape);
    ASSERT_TRUE(m.IsValid());
    EXPECT_EQ(m.TriangleCount(), c.triangles);
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
      // The cross product of two edges gives the side the winding faces, whatever the stored
      // normals say.
      const V n = Cross(Sub(At(m, m.indices[t + 1]), At(m, m.indices[t])), Sub(At(m, m.indices[t + 2]), At(m, m.indices[t])));
      ASSERT_GT(Dot(n, c.facing), 0.0) << PrimitiveShapeName(c.shape);
    }
  }
}

TEST(PrimitiveNames, RoundTripAndRejectUnknown) {
  for (PrimitiveShape s : {PrimitiveShape::Cube, PrimitiveShape::Sphere, PrimitiveShape::Capsule, PrimitiveShape::Cylinder,
                           PrimitiveShape::Plane, PrimitiveShape::Quad})
    EXPECT_EQ(PrimitiveShapeFromName(PrimitiveShapeName(s)), s);
  EXPECT_FALSE(PrimitiveShapeFromName("cube").has_value());
  EXPECT_FALSE(PrimitiveShapeFromName("").has_value());
}

TEST(MeshDataValidity, CatchesBrokenStreamsAndIndices) {
  MeshData m = MakeQuad();
  ASSERT_TRUE(m.IsValid());
  MeshData badIndex = m;
  // With four vertices the last good index is 3, so 4 is the smallest one out of range.
  badIndex.indices.back() = 4;
  EXPECT_FALSE(badIndex.IsValid());
  MeshData badColors = m;
  // Colours for three vertices at four numbers each: a stream that is present must cover the whole
  // mesh.
  badColors.colors.assign(3 * 4, 1.0f);
  EXPECT_FALSE(badColors.IsValid());
  MeshData partialTriangle = m;
  partialTriangle.indices.pop_back();
  EXPECT_FALSE(partialTriangle.IsValid());
}

}  // namespace
}  // namespace engine
