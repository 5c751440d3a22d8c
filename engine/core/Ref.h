#pragma once
// The one handle type for holding on to scene objects: a missile's target, a routine's owner, a
// radar blip's ship. A Ref reads as none once its target is destroyed; it never dangles.
// Raw pointers returned by lookups are for immediate use within the current call only.
#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(IdOf(target)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const {
    Object* o = Object::Resolve(id_);
    if (!o) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<T*>(o);
    } else {
      return dynamic_cast<T*>(o);  // interfaces such as a damage contract
    }
  }
  T* operator->() const {
    T* p = get();
    assert(p && "dereferencing a reference to a destroyed or missing object");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  ObjectId id() const { return id_; }
  void Reset() { id_ = {}; }

  // Two references are equal when they name the same live object, or both read as none.
  friend bool operator==(const Ref& a, const Ref& b) {
    T* pa = a.get();
    T* pb = b.get();
    return pa == pb;
  }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

 private:
  static ObjectId IdOf(T* target) {
    if (!target) return {};
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<const Object*>(target)->id();
    } else {
      const Object* o = dynamic_cast<const Object*>(target);
      return o ? o->id() : ObjectId{};
    }
  }
  ObjectId id_;
};

}  // namespace engine
