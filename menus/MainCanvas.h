#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The main menu canvas (tag "MainMenu"), kept across scene loads. Every return
// to the main scene brings a new copy; the first copy that the tag search lists
// goes, so one remains.
class MainCanvas : public Component {
  PELLORAN_COMPONENT(MainCanvas)
 public:
  static constexpr const char* kTag = "MainMenu";
  void Awake() override;
};

}  // namespace pelloran
