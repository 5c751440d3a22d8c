#pragma once
// The transforms a system follows, and which of them moved since the system last asked: the
// physics reads only the bodies and colliders whose objects were moved by code, not every one at
// every step.
//
// A followed transform counts as moved when its local values are written, when it gets a new
// parent, or when any of its ancestors moves. The follower places transforms from its own results
// with Place, which does not report the placed transform back (the followed ones below it are).
#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class TransformWatchList {
 public:
  TransformWatchList() = default;
  ~TransformWatchList();
  TransformWatchList(const TransformWatchList&) = delete;
  TransformWatchList& operator=(const TransformWatchList&) = delete;

  // Counted: each Watch is undone by one Unwatch. A transform is followed by one list at a time.
  void Watch(Transform& t);
  void Unwatch(Transform& t);

  // The followed transforms moved since the last call, each once, in the order they first moved;
  // an entry is null when its transform stopped being followed meanwhile. `out` is replaced.
  void TakeMoved(std::vector<Transform*>& out);
  bool anyMoved() const { return !moved_.empty(); }

  // Put `t` at a pose without reporting it (its followed descendants are reported). Place does what
  // SetPositionAndRotation does; PlaceLocal stores the local values as given.
  static void Place(Transform& t, Vector3 worldPosition, Quaternion worldRotation);
  static void PlaceLocal(Transform& t, Vector3 localPosition, Quaternion localRotation);
  // Asks early for what placing `t` touches (its pose, parent and followed counts), for walks that
  // place many transforms one after another.
  static void PrefetchPlace(const Transform& t) {
    __builtin_prefetch(&t.localPosition_, 1);
    __builtin_prefetch(reinterpret_cast<const char*>(&t.parent_ + 1) - 1, 1);
  }

 private:
  friend class Transform;
  void Push(Transform& t);
  void Forget(Transform& t);
  std::vector<Transform*> moved_;
};

// Inline: the physics places every moving body at every step.
inline void TransformWatchList::PlaceLocal(Transform& t, Vector3 localPosition, Quaternion localRotation) {
  t.localPosition_ = localPosition;
  t.localRotation_ = localRotation;
  if (t.carriesWatched()) t.ReportMovedBelow();
}

}  // namespace engine
