/*
 * Turns a drag into a deflection of length at most 1. Press, drag, release, enable and disable all
 * lead to Apply, which keeps value_, the handle and the virtual axes in step. held_ gates drags,
 * so they count only after a press and until a release or disable.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

NAVAL_REFLECT(Joystick) {
  r.Field("movementRange", &Joystick::movementRange)
      .Field("axesToUse", &Joystick::axesToUse)
      .Field("horizontalAxisName", &Joystick::horizontalAxisName)
      .Field("verticalAxisName", &Joystick::verticalAxisName)
      .Field("handle", &Joystick::handle);
}

void Joystick::Apply(Vector2 v) {
  value_ = v;
  if (RectTransform* h = handle.get()) h->anchoredPosition = v * movementRange;
  // Found, not created: this also runs while the world is being torn down.
  InputSystem* in = World::Current().FindSystem<InputSystem>();
  if (!in) return;
  if (axesToUse != AxisOption::OnlyVertical) in->SetVirtualAxis(horizontalAxisName, v.x);
  if (axesToUse != AxisOption::OnlyHorizontal) in->SetVirtualAxis(verticalAxisName, v.y);
}

void Joystick::OnPointerDown(const PointerEvent& e) {
  held_ = true;
  OnPointerDrag(e);
}

void Joystick::OnPointerDrag(const PointerEvent& e) {
  if (!held_ || !(movementRange > 0)) return;
  Vector2 offset = (e.position - e.handlerRect.center()) / e.scale;  // canvas units
  if (axesToUse == AxisOption::OnlyHorizontal) offset.y = 0;
  if (axesToUse == AxisOption::OnlyVertical) offset.x = 0;
  // With a range of 100, an offset of (300, 0) is cut to (100, 0) and gives (1, 0), while (50, 0)
  // gives (0.5, 0).
  Apply(Vector2::ClampMagnitude(offset, movementRange) / movementRange);
}

void Joystick::OnPointerUp(const PointerEvent&) {
  held_ = false;
  Apply({0, 0});
}

void Joystick::OnEnable() {
  // Makes sure the input system exists, since Apply only looks for one and would otherwise skip
  // the axes.
  World::Current().GetSystem<InputSystem>();
  Apply({0, 0});
}

void Joystick::OnDisable() {
  held_ = false;
  Apply({0, 0});
}

}  // namespace engine
