#pragma once

namespace pelloran {

// For crash tests, in test builds only: with PELLORAN_STORE_KILL_AT_COMMIT=N in the environment, the
// game kills itself with SIGKILL just before its Nth commit reaches the journal, so that a test can
// stop a run at every point where it saves.
class KillPoint {
 public:
  KillPoint();
  void BeforeCommit();

 private:
  long killAt_ = 0;
  long commits_ = 0;
};

}  // namespace pelloran
