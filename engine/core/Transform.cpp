/*
 * Derives world poses by walking up the parents at each read, and turns world-space writes into
 * local values stored through the setters. The setters report movement to the TransformWatchList,
 * but only where watchedBelow_ shows that something here or below is followed. SetParent moves
 * those counts along with the subtree, since a wrong count would silence reports or cause needless
 * walks.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/TransformWatchList.h"
#include "engine/core/World.h"

namespace engine {

NAVAL_REFLECT(Transform) {
  r.Field("localPosition", &Transform::localPosition_)
      .Field("localRotation", &Transform::localRotation_)
      .Field("localScale", &Transform::localScale_);
}

// Still queued as moved, it must leave the list, which would otherwise be left pointing at a
// destroyed transform.
Transform::~Transform() {
  if (watchList_ && movedSlot_ >= 0) watchList_->Forget(*this);
}

// The slot test keeps a transform from being queued twice. The walk below goes on even then,
// because a followed child may not be queued yet.
void Transform::ReportMoved() {
  if (watchCount_ && movedSlot_ < 0) watchList_->Push(*this);
  ReportMovedBelow();
}

void Transform::ReportMovedBelow() {
  for (Transform* c : children_)
    if (c->watchedBelow_) c->ReportMoved();
}

// The sum is made in 64 bits, so a negative delta subtracts from the unsigned count: 5 with -2
// gives 3.
void Transform::CountWatched(int64_t delta) {
  if (!delta) return;
  for (Transform* t = this; t; t = t->parent_) t->watchedBelow_ = static_cast<uint32_t>(t->watchedBelow_ + delta);
}

Vector3 Transform::PositionBelowParent() const { return parent_->TransformPoint(localPosition_); }

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Transform::RotationBelowParent() const { return parent_->rotation() * localRotation_; }

// World rotation is parent times local, so the local one is the parent's inverse times the wanted
// one. Normalizing keeps rounding from building up over repeated writes.
void Transform::SetRotation(Quaternion r) {
  SetLocalRotation(parent_ ? (Quaternion::Inverse(parent_->rotation()) * r).normalized() : r.normalized());
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
  SetPosition(p);
  SetRotation(r);
}

// Multiplies axis by axis and ignores rotation: scale 3 under a parent of scale 2 gives 6.
Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 s = lossyScale();
  Vector3 d = Quaternion::Inverse(rotation()) * (world - position());
  // Undoes TransformPoint in reverse order: offset, rotation, then scale. An axis scaled to zero
  // cannot be undone and yields 0 instead of a division by zero.
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

Vector3 Transform::TransformVector(Vector3 local) const { return rotation() * Vector3::Scale(lossyScale(), local); }

Vector3 Transform::InverseTransformVector(Vector3 world) const {
  Vector3 s = lossyScale();
  Vector3 d = Quaternion::Inverse(rotation()) * world;
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDeg, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulerDeg);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self) SetLocalRotation((localRotation_ * q).normalized());
  else SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angleDeg, Space relativeTo) {
  Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
  if (relativeTo == Space::Self) SetLocalRotation((localRotation_ * q).normalized());
  else SetRotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angleDeg) {
  Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
  // Turns the offset from the point, then adds the point back: around (1,0,0), position (3,0,0)
  // turned 180 degrees about y lands at (-1,0,0).
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  Vector3 d = worldTarget - position();
  // Closer than a millionth of a unit there is no usable direction, so the rotation stays.
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make every walk up the parents, such as root(), run forever.
  if (parent && (parent == this || parent->IsChildOf(this))) {
    Log::Error("cannot parent " + name() + " under its own descendant " + parent->name());
    return;
  }
  // Must be read before the links change, as all three depend on the old parent.
  Vector3 p = position();
  Quaternion r = rotation();
  Vector3 s = lossyScale();
  Transform* old = parent_;
  if (old) {
    std::erase(old->children_, this);
    // The whole subtree's count leaves the old ancestors and joins the new ones; an ancestor
    // common to both ends where it began.
    old->CountWatched(-int64_t{watchedBelow_});
  }
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    parent->CountWatched(watchedBelow_);
  }
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(r);
    Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
    // World scale 6 under a parent of scale 2 becomes 3; where the parent's axis is zero, the
    // world value is kept as the local one. This bypasses the setter, so the Touched call below
    // has to report it.
    localScale_ = {ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z};
  }
  Touched();  // a new parent moves it in the world, or makes it part of another body
  World::Current().OnParentChanged(gameObject(), old);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

// "A/B" looks for a direct child "A", then for "B" among its children. The first match in sibling
// order is taken without trying later namesakes, and an empty path returns this transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    // rootObjects() closes the gaps first, so removed roots do not shift the index.
    const auto& roots = gameObject()->scene()->rootObjects();
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return static_cast<int>(it - roots.begin());
  }
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  std::erase(list, this);
  // Clamped after the removal, when the list is one shorter: with 4 children, index 4 becomes 3,
  // the end. SetAsLastSibling relies on this.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
  // SetParent erases each child from children_, so the loop needs its own copy.
  auto copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace engine
