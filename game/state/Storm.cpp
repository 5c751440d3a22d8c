#include "game/state/Storm.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

NAVAL_REFLECT(Storm) {
  r.Field("sea", &Storm::sea)
      .Field("stormSea", &Storm::stormSea)
      .Field("sun", &Storm::sun)
      .Field("sunIntensity", &Storm::sunIntensity)
      .Field("weather", &Storm::weather)
      .Field("wind", &Storm::wind);
}

namespace {
constexpr float kRainFall = 14;       // units a second the drops fall
constexpr float kAboveView = 16;      // the rain starts this high over the camera
constexpr float kUpwind = 1.5f;       // seconds of wind the rain starts upwind of the view
}  // namespace

void Storm::Awake() {
  if (engine::MeshRenderer* water = sea.get(); water && stormSea) water->SetSharedMaterial(stormSea);
  if (engine::Light* light = sun.get()) light->intensity = sunIntensity;
}

void Storm::LateUpdate() {
  engine::Transform* sky = weather.get();
  engine::Camera* cam = engine::Camera::main();
  if (!sky || !cam) return;
  // Over the view, a little upwind, the drops falling along the wind's slant.
  engine::Vector3 drift = wind;
  drift.y = 0;
  sky->SetPosition(cam->transform()->position() + engine::Vector3::up() * kAboveView - drift * kUpwind);
  const engine::Vector3 fall = drift + engine::Vector3::down() * kRainFall;
  sky->SetRotation(engine::Quaternion::LookRotation(fall.normalized(), engine::Vector3::forward()));
}
