#pragma once
// The level's string-keyed event bus. A part subscribes a parameterless operation of a receiver
// under an event name when it becomes active and unsubscribes when it becomes inactive:
//   void OnEnable() override  { EventManager::StartListening("AllyKilled", {this, &Character::OnAllyKilled}); }
//   void OnDisable() override { EventManager::StopListening("AllyKilled", {this, &Character::OnAllyKilled}); }
// A raiser calls every operation of that name, synchronously, in the order they were added:
//   EventManager::TriggerEvent("AllyKilled");
// Event names in use: "EnemyKilled", "AmmoPick", "AllyKilled".
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"

// A parameterless operation of a receiver. Two listeners built from the same receiver and the same
// operation are equal, which is how a subscriber names the listener it wants removed.
class EventListener {
 public:
  // `operation` may be declared by the receiver's class or one of its bases.
  template <class T, class U>
    requires std::is_base_of_v<U, T>
  EventListener(T* receiver, void (U::*operation)());

  // False once a receiver that is a scene object or component has been destroyed.
  bool alive() const { return target_->Alive(); }
  void operator()() const { target_->Call(); }
  friend bool operator==(const EventListener& a, const EventListener& b) { return a.target_->Same(*b.target_); }

 private:
  struct Target {
    virtual ~Target() = default;
    virtual bool Alive() const = 0;
    virtual void Call() const = 0;
    virtual bool Same(const Target& other) const = 0;
  };
  template <class T>
  struct MemberTarget;
  std::shared_ptr<const Target> target_;
};

class EventManager : public engine::Behaviour {
  NAVAL_COMPONENT(EventManager, engine::Behaviour)

 public:
  // The scene's bus: the recorded one, else the first found in the loaded scenes, awake or not
  // yet (recorded and initialised). Without one it logs "No EventManager In The Scene" and
  // answers null, and the three operations below do nothing.
  static EventManager* Instance();

  // Prepares the event map (the map is a member, so there is nothing left to create).
  void Init() {}

  // Appends `listener` to the named event, creating the event on first use.
  static void StartListening(const std::string& eventName, EventListener listener);
  // Removes the first listener equal to `listener` from the named event, if both are known. The
  // name stays, with an empty list when it was the last one.
  static void StopListening(const std::string& eventName, const EventListener& listener);
  // Calls every listener of the name in subscription order. A listener added during the call waits
  // for the next trigger; one removed during the call before its turn is not called. Listeners
  // whose receiver was destroyed are dropped. An unknown name does nothing and creates no entry.
  static void TriggerEvent(const std::string& eventName);

  // Listeners currently subscribed under a name (0 for an unknown name), and whether it is known.
  size_t ListenerCount(const std::string& eventName) const;
  bool HasEvent(const std::string& eventName) const { return eventDictionary.count(eventName) != 0; }

 private:
  struct Subscription {
    EventListener listener;
    uint64_t serial;  // tells apart equal listeners subscribed twice
  };
  struct Event {
    std::vector<Subscription> listeners;
  };
  bool Subscribed(const std::string& eventName, uint64_t serial) const;

  std::map<std::string, Event> eventDictionary;
  uint64_t nextSerial_ = 1;
  static engine::PerWorld<engine::Ref<EventManager>> _instance;  // one per World
};

// ---- template ---------------------------------------------------------------------------------

template <class T>
struct EventListener::MemberTarget final : EventListener::Target {
  T* receiver;
  void (T::*operation)();
  engine::ObjectId id;  // for receivers that are scene objects: a destroyed one is never called

  MemberTarget(T* r, void (T::*op)()) : receiver(r), operation(op) {
    if constexpr (std::is_base_of_v<engine::Object, T>) id = r->id();
  }
  bool Alive() const override {
    if constexpr (std::is_base_of_v<engine::Object, T>) return engine::Object::Resolve(id) != nullptr;
    return true;
  }
  void Call() const override {
    if (Alive()) (receiver->*operation)();
  }
  bool Same(const Target& other) const override {
    auto* o = dynamic_cast<const MemberTarget*>(&other);
    if (!o || o->operation != operation) return false;
    if constexpr (std::is_base_of_v<engine::Object, T>) return o->id == id;
    return o->receiver == receiver;
  }
};

template <class T, class U>
  requires std::is_base_of_v<U, T>
EventListener::EventListener(T* receiver, void (U::*operation)())
    : target_(std::make_shared<MemberTarget<U>>(receiver, operation)) {}
