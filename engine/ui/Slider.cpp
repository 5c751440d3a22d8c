/*
 * Keeps a number within a range, mirrors it into the anchors of a fill and a handle, and turns
 * pointer positions back into numbers. The setters and pointer events all end in Set, which
 * validates, stores and redraws before it notifies, so a listener sees the new value and anchors.
 * Awake repairs a loaded value without notifying.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventFields.h"

namespace engine {

NAVAL_REFLECT(Slider) {
  r.Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("value", &Slider::value_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("direction", &Slider::direction)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("onValueChanged", &Slider::onValueChanged);
}

float Slider::Validate(float v) const {
  // std::clamp needs its lower bound first, so a reversed range is sorted here. With wholeNumbers
  // and a range of 0.2 to 2.6, a value of 2.6 rounds to 3 and is clamped back to 2.6.
  const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = std::clamp(v, lo, hi);
  // Rounding may step outside a range with fractional ends; such a range keeps its own ends.
  if (wholeNumbers_) v = std::clamp(std::round(v), lo, hi);
  return v;
}

float Slider::value() const { return Validate(value_); }

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) return;
  const float before = value_;
  value_ = Validate(v);
  UpdateVisuals();
  // Compared after validation: asking for 5 on a 0 to 1 slider that already stands at 1 stays
  // silent.
  if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
  if (std::isnan(v)) return;
  minValue_ = v;
  // Set runs even when the value still fits, because its normalised position, and so the anchors,
  // depends on the range.
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  if (std::isnan(v)) return;
  maxValue_ = v;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  if (maxValue_ == minValue_) return 0;
  // The signed difference makes a reversed range work: from 10 to 0, a value of 8 gives -2 / -10 =
  // 0.2.
  return std::clamp((value() - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  if (std::isnan(t)) return;
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::Awake() {
  value_ = Validate(value_);  // a scene may author a value outside the range
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  if (RectTransform* fill = fillRect.get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    float& a = horizontal ? lo.x : lo.y;
    float& b = horizontal ? hi.x : hi.y;
    // A reversed fill stays attached to the far end and moves its low edge: right to left at t =
    // 0.25 spans 0.75 to 1.
    if (reversed) a = 1 - t;
    else b = t;
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.get()) {
    const float at = reversed ? 1 - t : t;
    handle->anchorMin = horizontal ? Vector2{at, 0} : Vector2{0, at};
    handle->anchorMax = horizontal ? Vector2{at, 1} : Vector2{1, at};
  }
}

void Slider::SetFromPointer(const PointerEvent& e) {
  const UIRect& r = e.handlerRect;
  const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const float length = horizontal ? r.width : r.height;
  // Written as a negation so that a NaN length is rejected along with zero, before the division.
  if (!(length > 0)) return;
  float t = horizontal ? (e.position.x - r.x) / length : (e.position.y - r.y) / length;
  SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (isPressed()) SetFromPointer(e);
}

void Slider::OnPointerDrag(const PointerEvent& e) {
  // Interactability is checked again because it can be lost in the middle of a drag, while the
  // pressed flag stays set.
  if (isPressed() && IsInteractable()) SetFromPointer(e);
}

}  // namespace engine
