/*
 * Plays a model's clips by writing local positions, rotations and scales to the objects below this
 * one. Play picks a clip and poses it at once, Update moves the clock and poses again, and Sample
 * poses without touching the clock. All three end in Apply, which blends the two keys around the
 * given time for each channel and finds the object through Target.
 */
#include "engine/render/ModelAnimation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/StateHasher.h"
#include "engine/core/Time.h"

namespace engine {

NAVAL_REFLECT(ModelAnimation) {
  r.Field("model", &ModelAnimation::model)
      .Field("clip", &ModelAnimation::clip)
      .Field("loop", &ModelAnimation::loop)
      .Field("speed", &ModelAnimation::speed);
  r.Method("Play", &ModelAnimation::Play);
  r.Method("Stop", &ModelAnimation::Stop);
}

namespace {

// The key pair around `t` and how far between them it lies.
void Bracket(const std::vector<float>& times, float t, std::size_t& a, std::size_t& b, float& f) {
  // Finds the first key later than t. With keys at 0, 1 and 3 and t = 2, b is 2, a is 1 and f is
  // 0.5. Before the first key or from the last one on, both ends are the same key, so the pose
  // holds there.
  const auto it = std::upper_bound(times.begin(), times.end(), t);
  if (it == times.begin()) {
    a = b = 0, f = 0;
  } else if (it == times.end()) {
    a = b = times.size() - 1, f = 0;
  } else {
    b = static_cast<std::size_t>(it - times.begin());
    a = b - 1;
    const float span = times[b] - times[a];
    f = span > 0 ? (t - times[a]) / span : 0;
  }
}

}  // namespace

void ModelAnimation::HashState(StateHasher& hasher) const {
  // The clip enters by name, since a pointer's value can differ between two runs in the same
  // state.
  hasher.Add(current_ ? std::string_view(current_->name) : std::string_view());
  hasher.Add(time_);
  hasher.Add(playing_);
}

void ModelAnimation::Start() {
  if (!clip.empty()) Play(clip);
}

void ModelAnimation::Play(const std::string& clipName) {
  current_ = model ? model->FindClip(clipName) : nullptr;
  if (!current_) {
    Log::Error("ModelAnimation on " + gameObject()->name + ": no clip \"" + clipName + "\" in model " +
               (model ? "\"" + model->name + "\"" : std::string("(none)")));
    playing_ = false;
    return;
  }
  time_ = speed < 0 ? current_->length : 0;
  playing_ = true;
  Apply(*current_, time_);
}

// Leaves the playing clip and its time as they are, so during playback the next Update poses over
// the result.
bool ModelAnimation::Sample(const std::string& clipName, float seconds) {
  const ModelClip* c = model ? model->FindClip(clipName) : nullptr;
  if (!c) return false;
  Apply(*c, std::clamp(seconds, 0.0f, c->length));
  return true;
}

void ModelAnimation::Update() {
  if (!playing_ || !current_) return;
  time_ += Time::deltaTime() * speed;
  const float length = current_->length;
  if (time_ > length || time_ < 0) {
    if (loop && length > 0) {
      // Floor wraps in both directions: with length 2, a time of 2.5 becomes 0.5 and -0.5 becomes
      // 1.5. The length test above keeps a clip of length zero from dividing by zero.
      time_ = time_ - length * std::floor(time_ / length);
    } else {
      time_ = std::clamp(time_, 0.0f, length);
      playing_ = false;
    }
  }
  Apply(*current_, time_);
}

Transform* ModelAnimation::Target(int node) {
  if (!model || node < 0 || node >= static_cast<int>(model->nodes.size())) return nullptr;
  if (targets_.size() != model->nodes.size()) {
    targets_.assign(model->nodes.size(), nullptr);
    looked_.assign(model->nodes.size(), false);
  }
  const auto i = static_cast<std::size_t>(node);
  // looked_ also records searches that found nothing, so a node without an object is not searched
  // for on each frame.
  if (!looked_[i]) {
    targets_[i] = transform()->Find(model->NodePath(node));
    looked_[i] = true;
  }
  return targets_[i].get();
}

void ModelAnimation::Apply(const ModelClip& c, float seconds) {
  for (const ModelChannel& ch : c.channels) {
    Transform* t = Target(ch.node);
    if (!t || ch.times.empty()) continue;
    std::size_t a, b;
    float f;
    Bracket(ch.times, seconds, a, b, f);
    // With f at zero the blend below yields the earlier key unchanged.
    if (ch.step) f = 0;
    const Vector4 va = ch.values[a], vb = ch.values[b];
    if (ch.path == ModelChannel::Path::Rotation) {
      t->SetLocalRotation(Quaternion::Slerp({va.x, va.y, va.z, va.w}, {vb.x, vb.y, vb.z, vb.w}, f));
    } else {
      const Vector3 v = Vector3{va.x, va.y, va.z} + (Vector3{vb.x, vb.y, vb.z} - Vector3{va.x, va.y, va.z}) * f;
      if (ch.path == ModelChannel::Path::Translation) t->SetLocalPosition(v);
      else t->SetLocalScale(v);
    }
  }
}

}  // namespace engine
