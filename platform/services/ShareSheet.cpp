/*
 * Records each share request as a platform event, then hands it to the installed presenter, if
 * there is one.
 */
#include "platform/services/ShareSheet.h"

#include <nlohmann/json.hpp>

#include "platform/core/Events.h"

namespace pelloran {
namespace {
ShareSheet::Presenter& CurrentPresenter() {
  static ShareSheet::Presenter presenter;
  return presenter;
}
}  // namespace

void ShareSheet::Share(const std::string& subject, const std::string& text) {
  PlatformEvents::Record({{"type", "share"}, {"subject", subject}, {"text", text}});
  // An empty std::function tests false; calling it would throw std::bad_function_call.
  if (const auto& presenter = CurrentPresenter()) presenter(subject, text);
}

void ShareSheet::SetPresenter(Presenter presenter) { CurrentPresenter() = std::move(presenter); }

}  // namespace pelloran
