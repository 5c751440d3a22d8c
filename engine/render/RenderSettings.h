#pragma once
// The look of the scene as a whole: fog, ambient light and the sky. The game's follow camera writes
// fogDensity every step; a night mode swaps the skybox. Each value belongs to the current World (it
// reads and writes like a plain static); a SceneRenderSettings component in a scene copies its
// authored values here when it wakes.
//
// Backend: read every frame. The sky is the night sky when the skybox material's "_Night" is 1
// (nightSky()), else the day sky; no skybox: the day sky.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {

class Light;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
 public:
  RenderSettings() = delete;

  static inline PerWorld<bool> fog{false};
  static inline PerWorld<Color> fogColor{Color{0.5f, 0.5f, 0.5f, 1}};
  static inline PerWorld<FogMode> fogMode{FogMode::ExponentialSquared};
  static inline PerWorld<float> fogDensity{0.01f};      // exponential modes, per world unit
  static inline PerWorld<float> fogStartDistance{0.0f};  // linear mode, world units
  static inline PerWorld<float> fogEndDistance{300.0f};
  static inline PerWorld<Color> ambientLight{Color{0.21f, 0.23f, 0.26f, 1}};
  static inline PerWorld<float> ambientIntensity{1.0f};
  static inline PerWorld<std::shared_ptr<Material>> skybox;
  static inline PerWorld<Ref<Light>> sun;  // the light the sky's sun disc follows (none: a fixed sun)

  static bool nightSky();
  // Back to the defaults above.
  static void Reset();
};

// Authored fog, ambient and sky of a scene, applied to RenderSettings when the object wakes.
// Scene keys: "fog", "fogColor", "fogMode" (1 linear, 2 exp, 3 exp2), "fogDensity",
// "fogStartDistance", "fogEndDistance", "ambientLight", "skybox" (material name), "sun" (a Light).
class SceneRenderSettings final : public Component {
  NAVAL_COMPONENT(SceneRenderSettings, Component)

 public:
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  Color ambientLight{0.21f, 0.23f, 0.26f, 1};
  std::shared_ptr<Material> skybox;
  Ref<Light> sun;

  void Apply() const;
  void Awake() override { Apply(); }
};

}  // namespace engine
