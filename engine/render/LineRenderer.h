#pragma once
// A line through points drawn as a ribbon facing the camera (the robot's aiming laser).
//
// Scene keys and defaults: "positions" (list of points, []), "useWorldSpace" (true: points are world
// positions; false: local to the object), "startWidth" (0.1), "endWidth" (0.1), "widthMultiplier" (1),
// "startColor", "endColor" (white), "loop" (false), "materials" (see Renderer).
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
  NAVAL_COMPONENT(LineRenderer, Renderer)

 public:
  std::vector<Vector3> positions;
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  float widthMultiplier = 1;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool loop = false;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count);  // new points at the origin
  // An index outside 0..positionCount-1 gives an error line and changes nothing (reads the origin).
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& points) { positions = points; }
  // The points in world space (backend).
  std::vector<Vector3> WorldPositions() const;
};

}  // namespace engine
