/*
 * Holds the reset and the scene-authored filling of the current world's look. Reset writes
 * built-in values straight into RenderSettings, while a SceneRenderSettings component gets its
 * fields from the scene through reflection and copies them over in Apply. The last writer wins, as
 * neither keeps the earlier values.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/render/Light.h"

namespace engine {

bool RenderSettings::nightSky() {
  const std::shared_ptr<Material>& sky = skybox;
  // No skybox means day. The 0.5 threshold splits the float flag, so 1 is night and 0 is day.
  return sky && sky->GetFloat("_Night") >= 0.5f;
}

void RenderSettings::Reset() {
  fog = false;
  fogColor = {0.5f, 0.5f, 0.5f, 1};
  fogMode = FogMode::ExponentialSquared;
  fogDensity = 0.01f;
  fogStartDistance = 0;
  fogEndDistance = 300;
  ambientLight = {0.21f, 0.23f, 0.26f, 1};
  ambientIntensity = 1;
  skybox = nullptr;
  sun = nullptr;
}

NAVAL_REFLECT(SceneRenderSettings) {
  r.Field("fog", &SceneRenderSettings::fog)
      .Field("fogColor", &SceneRenderSettings::fogColor)
      .Field("fogMode", &SceneRenderSettings::fogMode)
      .Field("fogDensity", &SceneRenderSettings::fogDensity)
      .Field("fogStartDistance", &SceneRenderSettings::fogStartDistance)
      .Field("fogEndDistance", &SceneRenderSettings::fogEndDistance)
      .Field("ambientLight", &SceneRenderSettings::ambientLight)
      .Field("skybox", &SceneRenderSettings::skybox)
      .Field("sun", &SceneRenderSettings::sun);
}

// Overwrites each setting listed here, even with a component default. ambientIntensity has no
// field in the component and keeps its current value.
void SceneRenderSettings::Apply() const {
  RenderSettings::fog = fog;
  RenderSettings::fogColor = fogColor;
  RenderSettings::fogMode = fogMode;
  RenderSettings::fogDensity = fogDensity;
  RenderSettings::fogStartDistance = fogStartDistance;
  RenderSettings::fogEndDistance = fogEndDistance;
  RenderSettings::ambientLight = ambientLight;
  RenderSettings::skybox = skybox;
  RenderSettings::sun = sun;
}

}  // namespace engine
