#include "app/Presentation.h"

#include <cstdio>

namespace pelloran {

int RunWindow(Session&) {
  std::fprintf(stderr, "this build has no window yet; run with --headless\n");
  return 2;
}

Driver::Screenshot HeadlessScreenshots() { return nullptr; }

int WriteAllScreenshots(Session&, Driver&, const std::string&) {
  std::fprintf(stderr, "this build cannot draw screenshots yet\n");
  return 2;
}

}  // namespace pelloran
