#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The settings button of the main menu.
class Settings : public Component, public Tappable {
  PELLORAN_COMPONENT(Settings)
 public:
  void VisitFields(FieldVisitor&) override {}
  void OnTap() override { SettingsClick(); }
  void SettingsClick();
};

}  // namespace pelloran
