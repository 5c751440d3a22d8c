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
  static Object* Resolve(ObjectId id);
  // Number of live objects (for leak checks in tests).
  static size_t LiveCount();

 private:
  ObjectId id_;
};

}  // namespace engine
