#pragma once
// A value over time given by keys, read between them by straight lines: the recoil of a gun, a
// fade. Before the first key it holds the first value, after the last the last value; a curve
// without keys reads 0.
//
// Scene form: {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]} (keys in any order;
// they are sorted by time when read).
#include <vector>

#include "engine/core/TypeInfo.h"

namespace engine {

struct Keyframe {
  float time = 0;   // seconds (or whatever the curve's owner measures)
  float value = 0;
  static void Reflect(Reflector<Keyframe>& r);
};

struct AnimationCurve {
  std::vector<Keyframe> keys;

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> k);

  float Evaluate(float time) const;

  static void Reflect(Reflector<AnimationCurve>& r);
};

}  // namespace engine
