/*
 * Keeps `moved_`, the followed transforms that moved, in step with `movedSlot_` on each transform:
 * the slot is its index in the list, or -1 when it is not reported. Watch and Unwatch are counted,
 * and the last Unwatch leaves a null hole so that the other slots stay valid.
 */
#include "engine/core/TransformWatchList.h"

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"

namespace engine {

TransformWatchList::~TransformWatchList() {
  for (Transform* t : moved_)
    if (t) t->movedSlot_ = -1;
}

void TransformWatchList::Watch(Transform& t) {
  NAVAL_ASSERT(!t.watchList_ || t.watchList_ == this, "a transform is followed by one list at a time");
  if (t.watchCount_++ == 0) {
    t.watchList_ = this;
    t.CountWatched(1);
  }
}

void TransformWatchList::Unwatch(Transform& t) {
  if (t.watchList_ != this || t.watchCount_ == 0) return;
  if (--t.watchCount_) return;
  // A pointer left in the list would reach the next caller of TakeMoved.
  if (t.movedSlot_ >= 0) Forget(t);
  t.watchList_ = nullptr;
  t.CountWatched(-1);
}

void TransformWatchList::TakeMoved(std::vector<Transform*>& out) {
  out.clear();
  // Swapping hands the caller's emptied buffer to `moved_`, so two vectors trade storage instead
  // of growing anew each time.
  out.swap(moved_);
  for (Transform* t : out)
    if (t) t->movedSlot_ = -1;
}

void TransformWatchList::Push(Transform& t) {
  t.movedSlot_ = static_cast<int64_t>(moved_.size());
  moved_.push_back(&t);
}

void TransformWatchList::Forget(Transform& t) {
  moved_[static_cast<size_t>(t.movedSlot_)] = nullptr;
  t.movedSlot_ = -1;
}

// The same arithmetic as SetPosition then SetRotation, so that results do not depend on which of
// the two wrote the pose.
void TransformWatchList::Place(Transform& t, Vector3 worldPosition, Quaternion worldRotation) {
  if (Transform* p = t.parent_) {
    t.localPosition_ = p->InverseTransformPoint(worldPosition);
    t.localRotation_ = (Quaternion::Inverse(p->rotation()) * worldRotation).normalized();
  } else {
    t.localPosition_ = worldPosition;
    t.localRotation_ = worldRotation.normalized();
  }
  if (t.carriesWatched()) t.ReportMovedBelow();
}


}  // namespace engine
