/*
 * Turns the movement of a held pointer into two named virtual axes. Every handler ends in Apply,
 * which writes the axes chosen by axesToUse. Drag writes the frame's movement, while the other
 * callbacks write zero so that no old movement stays on an axis.
 */
#include "engine/ui/TouchPad.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

NAVAL_REFLECT(TouchPad) {
  r.Field("axesToUse", &TouchPad::axesToUse)
      .Field("horizontalAxisName", &TouchPad::horizontalAxisName)
      .Field("verticalAxisName", &TouchPad::verticalAxisName)
      .Field("Xsensitivity", &TouchPad::Xsensitivity)
      .Field("Ysensitivity", &TouchPad::Ysensitivity);
}

void TouchPad::Apply(Vector2 v) {
  InputSystem* in = World::Current().FindSystem<InputSystem>();  // also runs at teardown
  if (!in) return;
  // An axis left out by axesToUse is not written at all, not even with zero, so another source can
  // drive it.
  if (axesToUse != AxisOption::OnlyVertical)
    in->SetVirtualAxis(horizontalAxisName, in->Tuned(LookDevice::Touch, horizontalAxisName, v.x));
  if (axesToUse != AxisOption::OnlyHorizontal)
    in->SetVirtualAxis(verticalAxisName, in->Tuned(LookDevice::Touch, verticalAxisName, v.y));
}

void TouchPad::OnPointerDown(const PointerEvent&) {
  held_ = true;
  Apply({0, 0});
}

void TouchPad::OnPointerDrag(const PointerEvent& e) {
  if (!held_) return;
  const Vector2 moved = e.delta / e.scale;  // canvas units this frame
  // With scale 2, a 30 pixel move is 15 canvas units, giving 1.5 at sensitivity 1 before Tuned.
  Apply({moved.x * kUnitsToAxis * Xsensitivity, moved.y * kUnitsToAxis * Ysensitivity});
}

void TouchPad::OnPointerUp(const PointerEvent&) {
  held_ = false;
  Apply({0, 0});
}

void TouchPad::OnEnable() {
  World::Current().GetSystem<InputSystem>();
  Apply({0, 0});
}

void TouchPad::OnDisable() {
  held_ = false;
  Apply({0, 0});
}

}  // namespace engine
