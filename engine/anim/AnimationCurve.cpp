/*
 * Reads a curve at a given time by blending the two keys around it.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

#include "engine/core/ReflectionImpl.h"

namespace engine {

void Keyframe::Reflect(Reflector<Keyframe>& r) { r.Field("time", &Keyframe::time).Field("value", &Keyframe::value); }

void AnimationCurve::Reflect(Reflector<AnimationCurve>& r) { r.Field("keys", &AnimationCurve::keys); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  // Keys may come from a file in any order; a sorted copy keeps the curve itself as authored.
  std::vector<Keyframe> sorted = keys;
  // Stable, so keys that share a time keep their listed order and make a jump: between other keys,
  // the first one's value is read at that time, and the blend after it starts from the last one's.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  if (time <= sorted.front().time) return sorted.front().value;
  if (time >= sorted.back().time) return sorted.back().value;
  for (size_t i = 1; i < sorted.size(); ++i) {
    const Keyframe& a = sorted[i - 1];
    const Keyframe& b = sorted[i];
    if (time <= b.time) {
      const float span = b.time - a.time;
      // With keys (0, 0) and (0.5, 1), time 0.25 is halfway and gives 0.5.
      return span <= 0 ? b.value : a.value + (b.value - a.value) * ((time - a.time) / span);
    }
  }
  return sorted.back().value;
}

}  // namespace engine
