#pragma once
// Base of everything a scene holds (game objects and their components). Every live object has an
// id of slot index plus generation; references hold ids, never raw pointers, so a reference to a
// destroyed object reads as none (see Ref.h).
#include <cstddef>
#include <cstdint>

namespace engine {

struct ObjectId {
  uint32_t index = 0;  // 0 is "no object"
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr explicit operator bool() const { return index != 0; }
};

class Object;

namespace detail {
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// The slots of every object by index, owned by Object.cpp and kept in step with it; read directly
// by every reference lookup (the hottest call of game code) without a call into the library.
struct ObjectTable {
  const ObjectSlot* slots = nullptr;
  size_t size = 0;
};
extern ObjectTable g_objectTable;
}  // namespace detail

struct ObjectIdHash {
  size_t operator()(ObjectId id) const { return (static_cast<uint64_t>(id.generation) << 32) | id.index; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  // Looks up a live object; null once it has been destroyed.
  static Object* Resolve(ObjectId id) {
    const detail::ObjectTable& t = detail::g_objectTable;
    if (id.index == 0 || id.index >= t.size) return nullptr;
    const detail::ObjectSlot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  // Number of live objects (for leak checks in tests).
  static size_t LiveCount();

 private:
  ObjectId id_;
};

}  // namespace engine
