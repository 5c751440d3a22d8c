#pragma once
// The clocks one world keeps (World::time()), and the way to the current world's clocks that the
// per-frame reads of Time take.
namespace engine {

struct TimeState {
  float timeScale = 1;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  double time = 0;
  double fixedTime = 0;
  double unscaledTime = 0;
  double realtime = 0;
  double fixedAccumulator = 0;
  int frameCount = 0;
  int targetFrameRate = -1;
  bool inFixedStep = false;
};

namespace detail {
// The clocks of the world that answers World::Current(), set with it (World::MakeCurrent): every
// component reads the frame's step several times a frame, and this keeps each read a load.
extern TimeState* g_currentClocks;
}  // namespace detail

}  // namespace engine
