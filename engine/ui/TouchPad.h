#pragma once
// An on-screen drag area for looking around: while a finger is down on it, its movement each frame
// feeds two named input axes, on the same scale as the mouse look axes (canvas units moved x 0.1 x
// sensitivity). The axes read 0 in frames without movement and once the finger lifts.
//
// Scene keys and defaults:
//   "axesToUse": 0 both, 1 only horizontal, 2 only vertical (0)
//   "horizontalAxisName" ("Mouse X"), "verticalAxisName" ("Mouse Y")
//   "Xsensitivity", "Ysensitivity": multipliers (1)
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class TouchPad : public Behaviour, public IPointerHandler {
  NAVAL_COMPONENT(TouchPad, Behaviour)

 public:
  static constexpr float kUnitsToAxis = 0.1f;  // like the mouse axes' default sensitivity

  AxisOption axesToUse = AxisOption::Both;
  std::string horizontalAxisName = "Mouse X";
  std::string verticalAxisName = "Mouse Y";
  float Xsensitivity = 1;
  float Ysensitivity = 1;

  bool isHeld() const { return held_; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply(Vector2 value);
  bool held_ = false;
};

}  // namespace engine
