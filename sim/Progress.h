#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace pelloran::sim {

// A one-line bar on a terminal: spins done, spins per second and the time left. Quiet when the
// stream is not a terminal (a log file, a pipe, a test).
class ProgressBar {
 public:
  ProgressBar(std::FILE* stream, int64_t total);
  void Add(int64_t spins);
  // The final line, with the rate over the whole run.
  void Finish();
  double SpinsPerSecond() const;
  double Seconds() const;

 private:
  void Draw(bool last);

  std::FILE* stream_;
  bool terminal_;
  int64_t total_;
  int64_t done_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point drawn_{};
};

}  // namespace pelloran::sim
