/*
 * Forwards routines and timed calls to the current World, which keeps them, with this component
 * passed along as their owner. Nothing is stored here, so every call needs a current world.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/core/World.h"

namespace engine {

NAVAL_REFLECT(Behaviour) {}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  return World::Current().StartRoutine(this, std::move(routine));
}
void Behaviour::StopCoroutine(RoutineHandle handle) { World::Current().StopRoutine(handle); }
void Behaviour::StopAllCoroutines() { World::Current().StopAllRoutines(this); }

void Behaviour::Invoke(std::string_view method, float delaySeconds) {
  // The period of -1 marks a call that is made once; InvokeRepeating passes a real period through
  // the same operation.
  World::Current().AddInvoke(this, std::string(method), delaySeconds, -1);
}
void Behaviour::InvokeRepeating(std::string_view method, float delaySeconds, float periodSeconds) {
  World::Current().AddInvoke(this, std::string(method), delaySeconds, periodSeconds);
}
void Behaviour::CancelInvoke(std::string_view method) { World::Current().CancelInvoke(this, method); }
void Behaviour::CancelInvoke() { World::Current().CancelInvoke(this, {}); }
bool Behaviour::IsInvoking(std::string_view method) const { return World::Current().IsInvoking(this, method); }

}  // namespace engine
