#pragma once

namespace pelloran {

// Acceptance of the terms.
class GTC {
 public:
  // First run: no version accepted.
  static void ResetGTC();
  // Opens the terms popup when the accepted version is older than the current one.
  static void CheckGTC();
};

}  // namespace pelloran
