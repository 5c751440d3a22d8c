#pragma once
// Desktop backend: a small hand-built scene that shows every kind of thing the renderer draws (sea,
// shapes, fog, a particle burst, a line, caustics, lights, a UI panel with text and a filled bar).
// The demo program, the screenshot test and the frame-time benchmark all draw this same scene.
#include <vector>

#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/RenderFrame.h"

namespace engine {

class DemoScene {
 public:
  // Panel layout in window pixels (top-left origin), the same at every window size.
  static constexpr PixelRect kPanel{24, 24, 380, 150};
  static constexpr PixelRect kBar{44, 112, 340, 30};
  static constexpr float kBarFill = 0.7f;
  static constexpr Rgba kBarColor{0.95f, 0.55f, 0.10f, 1};
  static constexpr Rgba kBarBackColor{0.10f, 0.12f, 0.16f, 1};

  // Uploads the scene's meshes and textures to `renderer`, which must outlive the scene.
  explicit DemoScene(GlRenderer& renderer);
  ~DemoScene();
  DemoScene(const DemoScene&) = delete;
  DemoScene& operator=(const DemoScene&) = delete;

  // Moves the eye: forward and turn in -1..1, for `seconds` of frame time.
  void Steer(float forward, float turn, float rise, float seconds);
  // Starts the particle burst again at `time` (seconds).
  void Fire(float time) { burstStart_ = time; }
  void SetNight(bool night) { night_ = night; }

  // The frame at `time` seconds for a window of width x height pixels.
  RenderFrame Frame(float time, int width, int height) const;

 private:
  GlRenderer& renderer_;
  MeshHandle hull_, bridge_, funnel_, mast_, island_, lighthouse_, cone_;
  std::vector<TextureHandle> caustics_;
  Float3 eye_{0, 7, -28};
  float yaw_ = 0;  // degrees, 0 looks along +Z
  float burstStart_ = -100;
  bool night_ = false;
};

}  // namespace engine
