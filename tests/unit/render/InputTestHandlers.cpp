/*
 * Registers named tap handlers and a close button that append their name and the tapped object's
 * path to one shared journal, so a test can read which of them ran and in what order.
 */
#include "render/InputTestHandlers.h"

#include "platform/core/Handlers.h"

namespace pelloran::testing {
namespace {

bool Note(const std::string& name) {
  return Handlers::RegisterTap(name,
                               [name](GameObject& target) { HandlerJournal().push_back(name + " " + target.Path()); });
}

[[maybe_unused]] const bool registered = Note("RenderTest.Accept") && Note("RenderTest.Close") &&
                                         Note("RenderTest.CloseClick") && Note("RenderTest.ClosePopup") &&
                                         Note("RenderTest.Closed");

}  // namespace

void TestCloseButton::OnTap() { HandlerJournal().push_back("TestCloseButton " + gameObject().Path()); }
PELLORAN_REGISTER_COMPONENT(TestCloseButton)

std::vector<std::string>& HandlerJournal() {
  // Created on first use, so it is ready whichever translation unit is initialised first.
  static std::vector<std::string> journal;
  return journal;
}

}  // namespace pelloran::testing
