#pragma once
#include <istream>
#include <ostream>

namespace pelloran {

class Driver;

// Answers the requests of `in`, one JSON line each, until it ends or asks to quit.
int RunRequests(Driver& driver, std::istream& in, std::ostream& out);

}  // namespace pelloran
