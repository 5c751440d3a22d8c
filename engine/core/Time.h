#pragma once
// The clocks of the current world. Game time (scaled) stands still while the time scale is 0;
// real time always runs. Inside FixedUpdate, deltaTime is the fixed step.
#include "engine/core/Assert.h"
#include "engine/core/TimeState.h"

namespace engine {

class Time {
 public:
  // scaled duration of this frame (the step inside FixedUpdate), s
  static float deltaTime() {
    const TimeState& t = Clocks();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
  }
  static float unscaledDeltaTime();   // real duration of this frame, s
  static float fixedDeltaTime() { return Clocks().fixedDeltaTime; }  // fixed physics step, s (0.02 default)
  static void SetFixedDeltaTime(float seconds);
  static float time();                // game seconds since start
  static float unscaledTime();        // real seconds since start, at the frame's start
  static float fixedTime();           // game seconds at the current fixed step
  static float realtimeSinceStartup();
  static int frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);  // clamped to >= 0
  // Cap on the game time one frame may advance (and so on the fixed steps it may run), s.
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static bool inFixedTimeStep();
  // Frames per second the front end aims for (-1: as fast as the display allows).
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

 private:
  static const TimeState& Clocks() {
    NAVAL_ASSERT(detail::g_currentClocks, "no world: create an engine::World first");
    return *detail::g_currentClocks;
  }
};

}  // namespace engine
