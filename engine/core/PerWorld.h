#pragma once
// A value that every World holds its own copy of, reached through a key that holds no state.
// Singletons keep the names their callers use and still belong to one world:
//
//   class Radar : public engine::Behaviour {
//     static engine::PerWorld<engine::Ref<Radar>> _instance;  // a fresh null in every World
//   };
//   Radar* Radar::Instance() { return _instance.get().get(); }
//
// The key object may be a static: it only names the slot. The slot is created on first use in
// the current World and destroyed with it, so a new World is a new game.
#include <map>
#include <memory>

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"

namespace engine {

// The current world's slots, one per key. Looked up by the key's address, never iterated.
class PerWorldSlots : public WorldSystem {
 public:
  template <class T>
  T& Get(const void* key) {
    auto it = slots_.find(key);
    if (it == slots_.end()) it = slots_.emplace(key, std::make_unique<Slot<T>>()).first;
    return static_cast<Slot<T>&>(*it->second).value;
  }

 private:
  struct SlotBase {
    virtual ~SlotBase() = default;
  };
  template <class T>
  struct Slot : SlotBase {
    T value{};
  };
  std::map<const void*, std::unique_ptr<SlotBase>> slots_;
};

template <class T>
class PerWorld {
 public:
  PerWorld() = default;
  PerWorld(const PerWorld&) = delete;
  PerWorld& operator=(const PerWorld&) = delete;

  // The current world's value (created with T's default on first use). Needs a current World.
  T& get() const { return World::Current().GetSystem<PerWorldSlots>().template Get<T>(this); }
  T& operator*() const { return get(); }
  PerWorld& operator=(const T& value) {
    get() = value;
    return *this;
  }
};

}  // namespace engine
