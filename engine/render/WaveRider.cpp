/*
 * Samples the wave height at four points around the vessel every frame and turns the differences
 * into an offset and a tilt for the hull child. Start has to find that child, its rest pose and an
 * active sea first; without both, LateUpdate does nothing. The sea's numbers are read once, so
 * later changes to its material are not followed.
 */
#include "engine/render/WaveRider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

NAVAL_REFLECT(WaveRider) {
  r.Field("length", &WaveRider::length).Field("width", &WaveRider::width).Field("lift", &WaveRider::lift).Field("tilt", &WaveRider::tilt);
}

void WaveRider::Start() {
  Transform* self = transform();
  Transform* hull = self->Find("Hull");
  if (!hull && self->childCount() > 0) hull = self->GetChild(0);
  hull_ = hull;
  if (hull) {
    rest_ = hull->localPosition();
    restRotation_ = hull->localRotation();
  }
  for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
    const std::shared_ptr<Material> m = r->sharedMaterial();
    if (!r->isActiveAndEnabled() || !m || m->shader != "Sea") continue;
    if (m->HasProperty("_WaveHeight")) waves_.height = m->GetFloat("_WaveHeight");
    if (m->HasProperty("_WaveLength")) waves_.length = m->GetFloat("_WaveLength");
    if (m->HasProperty("_WaveSpeed")) waves_.speed = m->GetFloat("_WaveSpeed");
    seaHeight_ = r->transform()->position().y;
    found_ = true;
    break;
  }
}

void WaveRider::LateUpdate() {
  Transform* hull = hull_.get();
  if (!hull || !found_) return;
  const Transform* self = transform();
  const float t = Time::time();
  const auto surface = [&](Vector3 local) {
    // Taken from the vessel's transform, not the hull's, so the tilt does not feed back into the
    // next sample.
    const Vector3 p = self->TransformPoint(local);
    return waves_.Height(p.x, p.z, t);
  };
  const float bow = surface({0, 0, length * 0.5f}), stern = surface({0, 0, -length * 0.5f});
  const float port = surface({-width * 0.5f, 0, 0}), starboard = surface({width * 0.5f, 0, 0});
  const float heave = 0.25f * (bow + stern + port + starboard) * lift;
  constexpr float kDegrees = 57.29578f;
  // A bow 2 above the stern over length 40 gives atan(0.05), 2.86 degrees; times tilt 0.7 the
  // pitch is about -2.
  const float pitch = -std::atan2(bow - stern, std::max(length, 0.1f)) * kDegrees * tilt;
  const float roll = std::atan2(starboard - port, std::max(width, 0.1f)) * kDegrees * tilt;
  // Built from the rest pose each frame, so heave does not add up.
  hull->SetLocalPosition(rest_ + Vector3{0, heave, 0});
  hull->SetLocalRotation(Quaternion::Euler(pitch, 0, roll) * restRotation_);
}

}  // namespace engine
