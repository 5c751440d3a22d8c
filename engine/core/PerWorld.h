#pragma once
// A value that every World holds its own copy of, reached through a key that holds no state.
// Singletons keep the names their callers use and still belong to one world; a fresh World is a
// fresh game, so tests need no resets. How game code declares one:
//
// A scene component reached through a static accessor (recorded when it wakes, else searched):
//   class Radar : public engine::Behaviour {
//    public:
//     static Radar* Instance();
//     void Awake() override { _instance = this; }
//    private:
//     static engine::PerWorld<engine::Ref<Radar>> _instance;  // a fresh null in every World
//   };
//   engine::PerWorld<engine::Ref<Radar>> Radar::_instance;
//   Radar* Radar::Instance() {
//     engine::Ref<Radar>& found = _instance.get();
//     if (!found) found = engine::FindObjectOfType<Radar>();
//     return found.get();
//   }
//   A singleton that survives scene changes does the same from an object kept across loads
//   (engine::DontDestroyOnLoad) and destroys later duplicates in its Awake.
//
// A plain object created on first use (private constructor allowed):
//   GameManager& GameManager::Instance() {
//     static const engine::PerWorld<std::unique_ptr<GameManager>> instance;
//     std::unique_ptr<GameManager>& slot = instance.get();
//     if (!slot) slot.reset(new GameManager());
//     return *slot;
//   }
//
// A plain setting keeps its static-member look (engine::RenderSettings::fogDensity = 0.02f reads
// and writes the current world's value):
//   static inline engine::PerWorld<float> fogDensity{0.01f};  // every World starts at 0.01
//
// A flag a worker thread sets: PerWorld<std::atomic<bool>>, with the reference taken on the main
// thread (PerWorld itself looks up the current World and is main-thread only).
//
// The key object may be a static: it only names the slot, and its starting value is never
// written. The slot is created on first use in the current World and destroyed with it. Anything
// that decides the game's future should also reach World::StateHash (Component::HashState).
#include <map>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"

namespace engine {

// The current world's slots, one per key. Looked up by the key's address, never iterated.
class PerWorldSlots : public WorldSystem {
 public:
  template <class T>
  T& Get(const void* key, const T* initial) {
    auto it = slots_.find(key);
    if (it == slots_.end()) {
      std::unique_ptr<SlotBase> slot;
      if constexpr (std::is_copy_constructible_v<T>) {
        slot = initial ? std::make_unique<Slot<T>>(*initial) : std::make_unique<Slot<T>>();
      } else {
        slot = std::make_unique<Slot<T>>();
      }
      it = slots_.emplace(key, std::move(slot)).first;
    }
    return static_cast<Slot<T>&>(*it->second).value;
  }
  template <class T>
  T& Get(const void* key) {
    return Get<T>(key, nullptr);
  }

 private:
  struct SlotBase {
    virtual ~SlotBase() = default;
  };
  template <class T>
  struct Slot : SlotBase {
    Slot() = default;
    explicit Slot(const T& v) : value(v) {}
    T value{};
  };
  std::map<const void*, std::unique_ptr<SlotBase>> slots_;
};

template <class T>
class PerWorld {
 public:
  PerWorld() = default;
  // Every World's slot starts as a copy of `initial`.
  explicit PerWorld(T initial) : initial_(std::make_unique<const T>(std::move(initial))) {}
  PerWorld(const PerWorld&) = delete;
  PerWorld& operator=(const PerWorld&) = delete;

  // The current world's value (created on first use). Needs a current World.
  T& get() const { return in(World::Current()); }
  // Another world's value (tests comparing two worlds).
  T& in(World& world) const {
    return world.GetSystem<PerWorldSlots>().template Get<T>(this, initial_.get());
  }
  T& operator*() const { return get(); }
  T* operator->() const { return &get(); }
  operator T&() const { return get(); }  // NOLINT: reads like the plain static it replaces
  // Assigns to the current world's value (anything T accepts: a pointer into a Ref, a bool into
  // an atomic flag).
  const PerWorld& operator=(const T& value) const {
    get() = value;
    return *this;
  }
  template <class U>
    requires std::is_assignable_v<T&, U&&>
  const PerWorld& operator=(U&& value) const {
    get() = std::forward<U>(value);
    return *this;
  }

 private:
  std::unique_ptr<const T> initial_;  // never written after construction
};

}  // namespace engine
