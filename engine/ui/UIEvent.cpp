/*
 * Resolves an authored call to a component and runs the named method on it through reflection. The
 * target, a component or a game object, first leads to the owning object; the component is then
 * picked by type name, or by which one has the method when no type is named.
 */
#include "engine/ui/UIEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

bool PersistentCall::Invoke(const MethodArg& eventValue) const {
  const std::string what = "UI call " + (component.empty() ? "" : component + ".") + method;
  Object* o = target.get();
  if (!o) {
    Log::Error(what + ": its target object is gone or was never set");
    return false;
  }
  Component* c = dynamic_cast<Component*>(o);
  GameObject* go = c ? c->gameObject() : dynamic_cast<GameObject*>(o);
  if (!go) return false;
  if (!component.empty()) {
    // The named type on the target's object (or a type derived from it).
    const TypeInfo* wanted = TypeRegistry::Find(component);
    // A target component that already fits is kept, which matters when its object holds several of
    // that type. Otherwise the first match in component order is taken; an unknown type name finds
    // none and ends in the error below.
    if (!c || !wanted || !c->type().IsA(*wanted)) {
      c = nullptr;
      if (wanted)
        for (const auto& each : go->components())
          if (each->type().IsA(*wanted)) {
            c = each.get();
            break;
          }
    }
    if (!c) {
      Log::Error(what + ": object \"" + go->name + "\" has no " + component);
      return false;
    }
  } else if (!c || !c->type().FindMethod(method)) {
    c = nullptr;
    for (const auto& each : go->components())
      if (each->type().FindMethod(method)) {
        c = each.get();
        break;
      }
    if (!c) {
      Log::Error(what + ": no component of object \"" + go->name + "\" has that operation");
      return false;
    }
  }
  return c->CallMethod(method, dynamic ? eventValue : argument);
}

}  // namespace engine
