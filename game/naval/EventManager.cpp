/*
 * Keeps an ordered listener list per event name and runs the static operations on the bus that
 * Instance() finds. Subscribing stamps each entry with a serial, which TriggerEvent uses to follow
 * that entry while callbacks change the list.
 */
#include "game/naval/EventManager.h"

#include <algorithm>

#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"

NAVAL_REFLECT(EventManager) {}

engine::PerWorld<engine::Ref<EventManager>> EventManager::_instance;

EventManager* EventManager::Instance() {
  engine::Ref<EventManager>& instance = _instance.get();
  if (!instance) {
    // The search runs only while no live bus is recorded; with none in the scene, it is repeated
    // and logged on every call.
    instance = engine::FindObjectOfType<EventManager>();
    if (!instance) {
      engine::Log::Info("No EventManager In The Scene");
      return nullptr;
    }
    instance->Init();
  }
  return instance.get();
}

void EventManager::StartListening(const std::string& eventName, EventListener listener) {
  EventManager* bus = Instance();
  if (!bus) return;
  bus->eventDictionary[eventName].listeners.push_back({std::move(listener), bus->nextSerial_++});
}

void EventManager::StopListening(const std::string& eventName, const EventListener& listener) {
  EventManager* bus = Instance();
  if (!bus) return;
  auto it = bus->eventDictionary.find(eventName);
  if (it == bus->eventDictionary.end()) return;
  auto& list = it->second.listeners;
  // Equal listeners are told apart only by age here: if one was added twice, with serials 1 and 2,
  // this removes serial 1 and the other stays subscribed.
  auto found = std::find_if(list.begin(), list.end(), [&](const Subscription& s) { return s.listener == listener; });
  if (found != list.end()) list.erase(found);
}

void EventManager::TriggerEvent(const std::string& eventName) {
  EventManager* bus = Instance();
  if (!bus) return;
  auto it = bus->eventDictionary.find(eventName);
  if (it == bus->eventDictionary.end()) return;
  auto& list = it->second.listeners;
  // Dead receivers are dropped only when their own event is triggered, so until then ListenerCount
  // still includes them.
  list.erase(std::remove_if(list.begin(), list.end(), [](const Subscription& s) { return !s.listener.alive(); }),
             list.end());
  // Callbacks may subscribe and unsubscribe while we go: walk a copy, and re-check each entry
  // against the live list before calling it.
  const std::vector<Subscription> snapshot = list;
  // A callback may destroy the bus itself; this reference then reads as empty and the remaining
  // entries are skipped.
  const engine::Ref<EventManager> self = bus;
  for (const Subscription& s : snapshot) {
    // Checking the serial rather than the listener matters when a callback removes and re-adds
    // one: the new entry has a new serial, so it waits for the next trigger.
    if (!self || !self->Subscribed(eventName, s.serial)) continue;
    s.listener();
  }
}

bool EventManager::Subscribed(const std::string& eventName, uint64_t serial) const {
  auto it = eventDictionary.find(eventName);
  if (it == eventDictionary.end()) return false;
  const auto& list = it->second.listeners;
  return std::any_of(list.begin(), list.end(), [&](const Subscription& s) { return s.serial == serial; });
}

size_t EventManager::ListenerCount(const std::string& eventName) const {
  auto it = eventDictionary.find(eventName);
  return it == eventDictionary.end() ? 0 : it->second.listeners.size();
}
