#pragma once
// A value between a minimum and a maximum, shown as a filled bar with an optional handle, and
// dragged by the player when interactable (a throttle, a health bar).
//
// Scene keys and defaults:
//   "minValue" (0), "maxValue" (1): the range; a reversed range is read the right way round
//   "value": kept within the range (0)
//   "wholeNumbers": the value is rounded to a whole number (false)
//   "direction": 0 left to right, 1 right to left, 2 bottom to top, 3 top to bottom (0)
//   "fillRect": the rectangle stretched to show the value (its anchors are set, along the
//     direction, from 0 to the normalised value)
//   "handleRect": the rectangle placed at the value (its anchors are set to the normalised value)
//   "onValueChanged": calls run with the new value when it changes (see UIEvent.h; "dynamic": true
//     passes the value)
// and the Selectable keys.
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
  NAVAL_COMPONENT(Slider, Selectable)

 public:
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UIEvent<float> onValueChanged;

  float value() const;
  // Clamps (and rounds with wholeNumbers), then runs onValueChanged if the value changed.
  // Not-a-number is ignored.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  // Changing the range re-clamps the value (and notifies when that changes it).
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  // 0..1 position of the value in the range (0 for an empty range).
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void Awake() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;

 private:
  float Validate(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const PointerEvent& e);

  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
  bool wholeNumbers_ = false;
};

}  // namespace engine
