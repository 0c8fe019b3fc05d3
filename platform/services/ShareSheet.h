#pragma once
#include <functional>
#include <string>

namespace pelloran {

// The platform's share sheet: the game hands over a subject and a text and does
// not wait for an outcome. Every request is recorded as a platform event for the
// automation driver; the window shows it through the presenter it installs.
class ShareSheet {
 public:
  using Presenter = std::function<void(const std::string& subject, const std::string& text)>;

  static void Share(const std::string& subject, const std::string& text);
  // An empty presenter (headless runs, tests) leaves only the event.
  static void SetPresenter(Presenter presenter);
};

}  // namespace pelloran
