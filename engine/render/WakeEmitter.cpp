#include "engine/render/WakeEmitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/StateHasher.h"
#include "engine/core/Time.h"

namespace engine {

NAVAL_REFLECT(WakeEmitter) {
  r.Field("width", &WakeEmitter::width)
      .Field("length", &WakeEmitter::length)
      .Field("lifetime", &WakeEmitter::lifetime)
      .Field("minSpeed", &WakeEmitter::minSpeed)
      .Field("fullSpeed", &WakeEmitter::fullSpeed);
}

namespace {
// Depth-first search of the descendants for an object of that name.
Transform* FindDescendant(Transform* t, std::string_view name) {
  for (int i = 0; i < t->childCount(); ++i) {
    Transform* c = t->GetChild(i);
    if (c->gameObject()->name == name) return c;
    if (Transform* deeper = FindDescendant(c, name)) return deeper;
  }
  return nullptr;
}
// A new trail point every this many world units of travel.
constexpr float kTrailStep = 3.0f;
}  // namespace

void WakeEmitter::HashState(StateHasher& hasher) const {
  hasher.Add(speed_);
  hasher.Add(static_cast<std::uint64_t>(trail_.size()));
  for (const TrailPoint& p : trail_) hasher.Add(p.age);
}

void WakeEmitter::Start() {
  bow_ = FindDescendant(transform(), "BowPoint");
  stern_ = FindDescendant(transform(), "WakePoint");
  last_ = Stern();
  started_ = true;
}

Vector3 WakeEmitter::Bow() const {
  if (Transform* b = bow_.get()) return b->position();
  return transform()->TransformPoint({0, 0, length * 0.5f});
}

Vector3 WakeEmitter::Stern() const {
  if (Transform* s = stern_.get()) return s->position();
  return transform()->TransformPoint({0, 0, -length * 0.5f});
}

void WakeEmitter::LateUpdate() {
  const float dt = Time::deltaTime();
  if (!started_ || dt <= 0) return;
  const Vector3 stern = Stern();
  Vector3 moved = stern - last_;
  moved.y = 0;
  speed_ += (moved.magnitude() / dt - speed_) * std::clamp(dt * 4.0f, 0.0f, 1.0f);
  last_ = stern;
  for (TrailPoint& p : trail_) p.age += dt;
  trail_.erase(std::remove_if(trail_.begin(), trail_.end(), [&](const TrailPoint& p) { return p.age > lifetime; }), trail_.end());
  if (speed_ < minSpeed) return;
  if (trail_.empty() || Vector3::Distance(trail_.back().at, stern) >= kTrailStep) trail_.push_back({stern, 0});
}

std::vector<WakeEmitter::Foam> WakeEmitter::CurrentFoam() const {
  std::vector<Foam> out;
  const float pace = std::clamp((speed_ - minSpeed) / std::max(fullSpeed - minSpeed, 0.01f), 0.0f, 1.0f);
  const Vector3 bow = Bow(), stern = Stern();
  // Where the hull cuts the water: a thin band all round, whiter at speed; and the bow wave.
  out.push_back({bow, stern, width * 0.62f, 0.25f + 0.45f * pace});
  if (pace > 0) {
    const Vector3 ahead = bow + (bow - stern).normalized() * (width * 0.3f);
    out.push_back({bow, ahead, width * 0.45f, 0.9f * pace});
  }
  // The trail: from the stern back along where it has been, widening and fading with age.
  Vector3 previous = stern;
  for (auto it = trail_.rbegin(); it != trail_.rend(); ++it) {
    const float fade = 1.0f - it->age / std::max(lifetime, 0.01f);
    out.push_back({previous, it->at, width * (0.45f + 0.9f * it->age / std::max(lifetime, 0.01f)), std::clamp(fade * (0.3f + 0.6f * pace), 0.0f, 1.0f)});
    previous = it->at;
  }
  return out;
}

}  // namespace engine
