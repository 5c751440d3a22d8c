#pragma once
// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
// World values are derived on demand from the local ones, so a write is always cheap. Every write
// goes through a setter, so that systems following a transform (the physics) hear of it instead of
// reading every transform they follow at every step (see TransformWatchList).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

class TransformWatchList;

class Transform final : public Component {
  NAVAL_COMPONENT(Transform, Component)

 public:
  Transform() = default;
  ~Transform() override;

  // Relative to the parent (world when it has none). Read-only copies, so that a member-wise write
  // such as `localPosition().y = 0` does not compile instead of silently doing nothing.
  const Vector3 localPosition() const { return localPosition_; }
  const Quaternion localRotation() const { return localRotation_; }
  const Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touched();
  }
  void SetLocalRotation(Quaternion r) {
    localRotation_ = r;
    Touched();
  }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touched();
  }

  // Inline: most transforms asked for their pose every frame are roots, whose world pose is their own.
  Vector3 position() const { return parent_ ? PositionBelowParent() : localPosition_; }
  void SetPosition(Vector3 worldPosition);
  Quaternion rotation() const { return parent_ ? RotationBelowParent() : localRotation_; }
  void SetRotation(Quaternion worldRotation);
  void SetPositionAndRotation(Vector3 p, Quaternion r);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }  // degrees
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // Directions ignore scale; vectors do not.
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
  Vector3 TransformVector(Vector3 local) const;
  Vector3 InverseTransformVector(Vector3 world) const;
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  void Translate(Vector3 delta, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulerDeg, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float angleDeg, Space relativeTo = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float angleDeg);
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

  Transform* parent() const { return parent_; }
  // worldPositionStays: keep the world pose (true) or keep the local values (false).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  // Child by name, or by a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

 private:
  friend class GameObject;
  friend class World;
  friend class TransformWatchList;
  Vector3 PositionBelowParent() const;
  Quaternion RotationBelowParent() const;
  // Cheap when nothing at or below this transform is followed, which is the common case.
  void Touched() {
    if (watchedBelow_) ReportMoved();
  }
  // Whether followed transforms hang below this one (not counting itself).
  bool carriesWatched() const { return watchedBelow_ > (watchCount_ ? 1u : 0u); }
  // Reports this transform and the followed ones below it as moved.
  void ReportMoved();
  void ReportMovedBelow();
  // Adds `delta` to the followed count of this transform and its ancestors.
  void CountWatched(int64_t delta);

  // The physics places every moving body at every step: it writes the pose and reads the parent and
  // the followed counts, kept side by side so that this touches as few cache lines as it can.
  Vector3 localPosition_;
  Quaternion localRotation_;
  uint32_t watchCount_ = 0;    // how many times it is followed (a body and its colliders each count)
  uint32_t watchedBelow_ = 0;  // followed transforms here and below
  Transform* parent_ = nullptr;        // children die with their parent, so this never dangles
  Vector3 localScale_ = Vector3::one();
  std::vector<Transform*> children_;   // order kept as authored
  TransformWatchList* watchList_ = nullptr;  // the list that follows this transform, if one does
  int64_t movedSlot_ = -1;     // in the list's moved transforms; -1 when not there
};

}  // namespace engine
