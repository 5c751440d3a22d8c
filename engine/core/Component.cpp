/*
 * Describes the base component to the reflection system and implements the parts that need its
 * object, the world or the type's method table. The enabled flag has two ways in: SetEnabled tells
 * the world about a change, while copying and loading write the flag alone.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

const TypeInfo& Component::StaticType() {
  // Built once, on the first call, and shared from then on.
  static TypeInfo info = [] {
    TypeInfo t;
    t.name = "Component";
    t.size = sizeof(Component);
    // The enabled flag is private, so it is described by hand rather than through Field().
    FieldInfo enabled;
    enabled.name = "enabled";
    enabled.typeName = "bool";
    // The untyped pointers must point at the Component part itself, since a cast from void*
    // adjusts nothing.
    enabled.copy = [](const void* src, void* dst, const RefRemap&) {
      static_cast<Component*>(dst)->enabled_ = static_cast<const Component*>(src)->enabled_;
    };
    enabled.save = [](const void* obj, nlohmann::json& out, SaveContext&) {
      out = static_cast<const Component*>(obj)->enabled_;
    };
    enabled.load = [](void* obj, const nlohmann::json& in, LoadContext& ctx) {
      FieldTraits<bool>::Load(static_cast<Component*>(obj)->enabled_, in, ctx);
    };
    t.fields.push_back(std::move(enabled));
    t.cast = [](Component* c) -> void* { return c; };
    t.castConst = [](const Component* c) -> const void* { return c; };
    t.reflected = true;
    return t;
  }();
  return info;
}

void Component::Reflect(Reflector<Component>&) {}

// The owner must be set before the name or tag is asked for; there is no check for null.
const std::string& Component::name() const { return owner_->name; }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  // Setting the same value again stops here, so the world hears only of real changes.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  World::Current().SetEnabled(this, enabled);
}

bool Component::CallMethod(std::string_view method, const MethodArg& arg) {
  // type() is virtual, so the search starts from the component's actual type, not from Component.
  const MethodInfo* m = type().FindMethod(method);
  if (!m) {
    Log::Error("Trying to call method " + type().name + "." + std::string(method) + ", which does not exist");
    return false;
  }
  // Compares which alternative the argument holds with the one the method was registered for, so a
  // missing argument is a mismatch too.
  if (m->argIndex != arg.index()) {
    // A whole number where a float is wanted is fine; anything else is a wiring mistake.
    if (m->argIndex == 3 && arg.index() == 2) {
      // Alternative 2 is the int and 3 the float: a 5 wired to a float method arrives as 5.0. A
      // float is not turned into an int the other way round.
      m->call(this, static_cast<float>(std::get<int>(arg)));
      return true;
    }
    Log::Error("Method " + type().name + "." + std::string(method) + " called with the wrong argument type");
    return false;
  }
  // True means that the method was found and called; what it did is not reported.
  m->call(this, arg);
  return true;
}

}  // namespace engine
