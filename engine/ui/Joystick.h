#pragma once
// An on-screen stick: press inside its rectangle and drag; the handle follows the finger within
// movementRange of the stick's centre, and the deflection feeds two named input axes (-1..1).
// Released (or disabled), the handle returns to the centre and the axes to 0. The axis names are
// known to the input system from the moment the stick is enabled.
//
// Scene keys and defaults:
//   "movementRange": canvas units the handle may travel from the centre (100)
//   "axesToUse": 0 both, 1 only horizontal, 2 only vertical (0)
//   "horizontalAxisName" ("Horizontal"), "verticalAxisName" ("Vertical")
//   "handle": the handle's rectangle, moved by its anchoredPosition (none)
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

enum class AxisOption { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

class Joystick : public Behaviour, public IPointerHandler {
  NAVAL_COMPONENT(Joystick, Behaviour)

 public:
  float movementRange = 100;
  AxisOption axesToUse = AxisOption::Both;
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  Ref<RectTransform> handle;

  // The current deflection, each axis -1..1, length at most 1.
  Vector2 value() const { return value_; }
  bool isHeld() const { return held_; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply(Vector2 value);
  Vector2 value_;
  bool held_ = false;
};

}  // namespace engine
