#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// A slider between minValue and maxValue. Its fill child shows the value; a
// change of value (by the player or by code) calls the bound handler.
class Slider : public Component {
  PELLORAN_COMPONENT(Slider)
 public:
  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  // Handler called with the new value: "PopupSettings.MusicVolumeChanged".
  std::string onValueChanged;
  Ref<GameObject> fillRect;

  float NormalizedValue() const;
  void VisitFields(FieldVisitor& v) override;

 private:
  float Clamp(float value) const;
  float value_ = 0;
};

}  // namespace pelloran
