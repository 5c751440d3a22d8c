/*
 * Registers the line's scene keys and gives index-checked access to its points. The points are
 * kept as given, and WorldPositions converts them only when useWorldSpace is false.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"

namespace engine {

NAVAL_REFLECT(LineRenderer) {
  r.Field("positions", &LineRenderer::positions)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("widthMultiplier", &LineRenderer::widthMultiplier)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("loop", &LineRenderer::loop);
}

// A negative count is treated as 0, because cast to size_t it would become a huge size. Shrinking
// drops points from the end.
void LineRenderer::SetPositionCount(int count) { positions.resize(count > 0 ? static_cast<size_t>(count) : 0); }

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer on '" + gameObject()->name + "': SetPosition index " + std::to_string(index) +
               " is outside the " + std::to_string(positionCount()) + " points");
    return;
  }
  positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3::zero();
  return positions[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions;
  std::vector<Vector3> out;
  out.reserve(positions.size());
  // The transform is applied on every call and nothing is cached, so a moved object gives moved
  // points on the next call.
  for (const Vector3& p : positions) out.push_back(transform()->TransformPoint(p));
  return out;
}

}  // namespace engine
