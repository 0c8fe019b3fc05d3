#pragma once
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"

namespace pelloran::testing {

// A close button of its own kind, as popups have (PopupCloseButton).
class TestCloseButton : public Component, public Tappable {
  PELLORAN_COMPONENT(TestCloseButton)
 public:
  void OnTap() override;
};

// What the tap handlers of the input test scene did: "RenderTest.CloseClick CanvasPopups/Info/Close".
std::vector<std::string>& HandlerJournal();

}  // namespace pelloran::testing
