/*
 * Snaps near-miss frame times to whole refresh intervals: at 60 Hz, 0.0170 s becomes 1/60 s, while
 * 0.020 s stays unchanged.
 */
#include "engine/desktop/FramePacing.h"

#include <cmath>

namespace engine {

float PacedFrameTime(float measured, int refreshHz) {
  if (refreshHz <= 0) return measured;
  const float interval = 1.0f / static_cast<float>(refreshHz);
  const float intervals = std::round(measured / interval);
  if (intervals < 1 || std::fabs(measured - intervals * interval) > interval * 0.1f) return measured;
  return intervals * interval;
}

}  // namespace engine
