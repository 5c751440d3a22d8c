/*
 * Publishes the projector's scene keys and builds its world-to-clip matrix afresh on each call, so
 * a moved object or changed field takes effect at once.
 */
#include "engine/render/Projector.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"

namespace engine {

NAVAL_REFLECT(Projector) {
  r.Field("material", &Projector::material)
      .Field("orthographic", &Projector::orthographic)
      .Field("orthographicSize", &Projector::orthographicSize)
      .Field("aspectRatio", &Projector::aspectRatio)
      .Field("fieldOfView", &Projector::fieldOfView)
      .Field("nearClipPlane", &Projector::nearClipPlane)
      .Field("farClipPlane", &Projector::farClipPlane)
      .Field("ignoreLayers", &Projector::ignoreLayers);
}

Matrix4x4 Projector::viewProjection() const {
  // A ratio of zero or less counts as 1, which keeps the picture from collapsing or mirroring.
  // Orthographic size 10 with ratio 2 covers -20..20 across and -10..10 up.
  float aspect = aspectRatio > 0 ? aspectRatio : 1;
  Matrix4x4 projection =
      orthographic ? Matrix4x4::Orthographic(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                                             orthographicSize, nearClipPlane, farClipPlane)
                   : Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
  // Applied right to left: world into the projector's view first, then into clip space.
  return projection * Matrix4x4::View(transform()->position(), transform()->rotation());
}

}  // namespace engine
