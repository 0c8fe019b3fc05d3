/*
 * Hands each non-blank line to the driver and flushes after every answer, so a caller on a pipe
 * can wait for one answer before sending the next request.
 */
#include "app/HeadlessRunner.h"

#include <string>

#include "app/Driver.h"

namespace pelloran {

int RunRequests(Driver& driver, std::istream& in, std::ostream& out) {
  std::string line;
  while (!driver.quitRequested() && std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    out << driver.HandleLine(line) << '\n';
    out.flush();
  }
  return 0;
}

}  // namespace pelloran
