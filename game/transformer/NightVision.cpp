/*
 * Applies the night look once, in Start, by writing to the shared render settings and to the scene
 * objects wired in. Every reference is tested on its own, so a level that leaves one empty still
 * gets the rest.
 */
#include "game/transformer/NightVision.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/core/Tags.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorCorrectionCurves.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

NAVAL_REFLECT(NightVision) {
  r.Field("nightSkybox", &NightVision::nightSkybox)
      .Field("MainCam", &NightVision::MainCam)
      .Field("PlayerCam", &NightVision::PlayerCam)
      .Field("light", &NightVision::light)
      .Field("DirectionalLight", &NightVision::DirectionalLight);
}

void NightVision::Start() {
  if (nightSkybox) engine::RenderSettings::skybox = nightSkybox;
  if (MainCam) {
    if (auto* grading = MainCam->GetComponent<engine::ColorCorrectionCurves>()) grading->SetEnabled(true);
    // The assignment replaces the whole mask, so a layer left off this list is not drawn by this
    // camera.
    if (auto* camera = MainCam->GetComponent<engine::Camera>())
      camera->cullingMask = engine::LayerMask::GetMask(
          {"Default", "TransparentFX", "Ignore Raycast", "Water", "UI", "Body", "Radar"});
  }
  if (light) light->SetActive(true);
  if (PlayerCam) PlayerCam->SetActive(true);
  if (DirectionalLight) DirectionalLight->SetActive(false);
}
