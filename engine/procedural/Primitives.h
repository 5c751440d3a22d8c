#pragma once
// The built-in primitive shapes, generated as plain mesh data with normals and UVs. Sizes follow the
// mainstream engine's built-ins so that scenes authored against them look the same:
//   Cube      1 x 1 x 1, centred on the origin, flat faces (24 vertices).
//   Sphere    diameter 1, centred.
//   Capsule   radius 0.5, total height 2 along Y, centred.
//   Cylinder  radius 0.5, height 2 along Y, centred, with flat caps.
//   Plane     10 x 10 on the XZ plane facing +Y, 10 x 10 cells.
//   Quad      1 x 1 on the XY plane facing -Z (towards a camera looking along +Z).
#include <optional>
#include <string_view>

#include "engine/procedural/MeshData.h"

namespace engine {

enum class PrimitiveShape { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

MeshData MakePrimitive(PrimitiveShape shape);

MeshData MakeCube();
// segments: around the Y axis; rings: from pole to pole. Both clamped to at least 3 and 2.
MeshData MakeSphere(int segments = 24, int rings = 16);
MeshData MakeCapsule(int segments = 24, int capRings = 8);
MeshData MakeCylinder(int segments = 24);
MeshData MakePlane(int cells = 10);
MeshData MakeQuad();

// "Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad" (the names scene files use).
std::string_view PrimitiveShapeName(PrimitiveShape shape);
std::optional<PrimitiveShape> PrimitiveShapeFromName(std::string_view name);

}  // namespace engine
