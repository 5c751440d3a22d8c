#pragma once
// What a button, slider or toggle calls when it is used: calls authored in the scene (an operation
// of a component, by name, with an optional fixed argument) followed by listeners added in code.
//
// Scene form of an event field: a list of calls, each
//   { "target": "Canvas/LevelMenu",        // the object (or {"object": ..., "component": ...})
//     "component": "LevelSelection",       // which of its components ("": the first that has it)
//     "method": "SelectLevel",             // an operation in that type's reflection list
//     "arg": 3 }                           // optional: true/false, a whole number, a number with a
//                                          // point (3.0 is a float), or a string
// or, on events that carry a value (slider, toggle), "dynamic": true to pass that value on.
// A call whose target is gone, or whose type has no such operation, writes an error line and the
// other calls still run.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {

struct PersistentCall {
  Ref<Object> target;     // a game object or one of its components
  std::string component;  // type name on a game object target ("": the first component with `method`)
  std::string method;
  MethodArg argument;     // fixed argument (none by default)
  bool dynamic = false;   // pass the event's own value instead of `argument`

  // Runs the call; false (with an error line) when it could not.
  bool Invoke(const MethodArg& eventValue) const;
};

namespace detail {
inline MethodArg ToMethodArg() { return {}; }
inline MethodArg ToMethodArg(float v) { return v; }
inline MethodArg ToMethodArg(bool v) { return v; }
inline MethodArg ToMethodArg(int v) { return v; }
inline MethodArg ToMethodArg(const std::string& v) { return v; }
}  // namespace detail

template <class... Args>
class UIEvent {
 public:
  std::vector<PersistentCall> calls;  // authored; run first, in order

  // Adds a code listener; with an `owner`, the listener is dropped once the owner is destroyed
  // (so a listener capturing a component never runs on a dead one). Returns an id.
  int AddListener(std::function<void(Args...)> fn, const Object* owner = nullptr) {
    listeners_.push_back({nextId_, std::move(fn), owner ? owner->id() : ObjectId{}, owner != nullptr});
    return nextId_++;
  }
  void RemoveListener(int id) { std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; }); }
  void RemoveAllListeners() { listeners_.clear(); }
  // Authored calls are kept; only code listeners count here.
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // Adds an authored-style call in code (the scene loader fills `calls` directly).
  void AddCall(Object* target, std::string method, MethodArg argument = {}, std::string component = {}) {
    calls.push_back({Ref<Object>(target), std::move(component), std::move(method), std::move(argument), false});
  }

  void Invoke(Args... args) {
    const MethodArg value = detail::ToMethodArg(args...);
    for (const PersistentCall& c : std::vector<PersistentCall>(calls)) c.Invoke(value);
    // Listeners may add or remove listeners while they run: walk a copy.
    auto snapshot = listeners_;
    for (const Listener& l : snapshot) {
      if (l.owned && !Object::Resolve(l.owner)) {
        RemoveListener(l.id);
        continue;
      }
      if (l.fn) l.fn(args...);
    }
  }

 private:
  struct Listener {
    int id;
    std::function<void(Args...)> fn;
    ObjectId owner;
    bool owned;
  };
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
