#pragma once
// A piece of behaviour or data on a game object. The engine calls the lifecycle operations:
//   Awake        once, when the object is first active in the hierarchy (at creation or later)
//   OnEnable     each time the component becomes enabled and active in the hierarchy
//   Start        once, before the first FixedUpdate/Update after it was enabled
//   FixedUpdate  every fixed step (physics and contact callbacks follow each step)
//   Update, LateUpdate  every frame
//   OnDisable    each time it stops being enabled and active
//   OnDestroy    once, when it or its object is destroyed (only if it was awakened)
// Per-frame callbacks cost nothing for types that do not override them.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class StateHasher;
struct Collision;

class Component : public Object {
 public:
  ~Component() override;

  virtual const TypeInfo& type() const = 0;
  static const TypeInfo& StaticType();

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const { return transform_; }
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // Enabled flag; the component runs only while enabled and its object is active in the hierarchy.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabledState_; }

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Calls an operation of this component by name (as scenes wire buttons and timed calls).
  // Returns false, with an error line, when the type has no such operation or the argument
  // does not match.
  bool CallMethod(std::string_view method, const MethodArg& arg = {});

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Contacts, delivered to the components of the collider's object and of its body's object.
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

  // Animation: after the animators have updated, before LateUpdate.
  virtual void OnAnimatorMove() {}
  virtual void OnAnimatorIK(int /*layer*/) {}

  // Application notifications.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Adds the component's own state to World::StateHash (hit points, a level's clock, a body's
  // velocity). The object's name, activity and pose are already in; most components add nothing.
  virtual void HashState(StateHasher& /*hasher*/) const {}

  static void Reflect(Reflector<Component>& r);

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  // Joins its object. The transform is kept at hand: code of every frame and step asks for it.
  void SetOwner(GameObject* owner, Transform* transform) {
    owner_ = owner;
    transform_ = transform;
  }
  GameObject* owner_ = nullptr;  // owns this component; never outlived by it
  Transform* transform_ = nullptr;  // the owner's (a component never changes object)
  bool enabled_ = true;
  bool awakeCalled_ = false;
  bool enabledState_ = false;  // OnEnable has run without a matching OnDisable
  bool startCalled_ = false;
  bool destroyQueued_ = false;
  int listSlot_[3] = {-1, -1, -1};  // positions in the world's fixed/update/late lists
};

// A component as T, or null. Types that declare themselves (NAVAL_COMPONENT) are told by their
// run-time description, a walk up a few base pointers: dynamic_cast compares type names across the
// engine's shared libraries, and component searches run every frame. Anything else (interfaces such
// as a damage contract, subclasses that do not declare themselves) goes through dynamic_cast.
template <class T>
concept DeclaredComponent = requires { typename T::DeclaredType; } && std::is_same_v<typename T::DeclaredType, T>;

template <class T>
T* ComponentCast(Component* c) {
  if constexpr (DeclaredComponent<T>) {
    return c->type().IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

}  // namespace engine
