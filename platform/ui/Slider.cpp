/*
 * Keeps a slider's value inside its range and reports changes to a named handler. Setting and
 * loading both go through Clamp, but only SetValue calls the handler.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Handlers.h"

namespace pelloran {

float Slider::Clamp(float value) const {
  // The bounds are put in order because std::clamp needs lo to be no greater than hi.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  const float clamped = std::clamp(value, lo, hi);
  return wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::SetValueWithoutNotify(float value) { value_ = Clamp(value); }

void Slider::SetValue(float value) {
  const float old = value_;
  value_ = Clamp(value);
  // Compared after clamping: at a maximum of 1, setting 1.5 again calls nothing.
  if (value_ == old || onValueChanged.empty()) return;
  if (const auto* handler = Handlers::FindValue(onValueChanged)) (*handler)(gameObject(), value_);
}

float Slider::NormalizedValue() const {
  return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::VisitFields(FieldVisitor& v) {
  v.Field("minValue", minValue);
  v.Field("maxValue", maxValue);
  v.Field("wholeNumbers", wholeNumbers);
  float initial = value_;
  v.Field("value", initial);
  // Clamp uses the range and wholeNumbers, so they must be read before the value.
  if (v.Reading()) value_ = Clamp(initial);
  v.Field("interactable", interactable);
  v.Field("onValueChanged", onValueChanged);
  if (v.Reading() && !onValueChanged.empty() && !Handlers::FindValue(onValueChanged))
    throw FieldError("field \"onValueChanged\": no handler named \"" + onValueChanged + "\"");
  v.Field("fillRect", fillRect);
  v.Observe("enabled", enabled());
}

PELLORAN_REGISTER_COMPONENT(Slider)

}  // namespace pelloran
