#pragma once
// The base of the game's scripted components: lifecycle callbacks (from Component), routines and
// operations called later by name.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour : public Component {
  NAVAL_COMPONENT(Behaviour, Component)

 public:
  // Runs the routine at once up to its first wait. Refused with an error line while the object is
  // inactive.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Calls the operation `method` (see the type's reflection list) after `delaySeconds` of game time.
  void Invoke(std::string_view method, float delaySeconds);
  // Then again every `periodSeconds`.
  void InvokeRepeating(std::string_view method, float delaySeconds, float periodSeconds);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;

 protected:
  Behaviour() = default;
};

}  // namespace engine
