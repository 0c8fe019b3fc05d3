/*
 * Keeps a count of spins and shows it as one terminal line that is redrawn in place. Add gathers
 * spins and redraws no more often than kRedrawEvery, and Finish draws the closing state and ends
 * the line. On other streams nothing is printed, but the count and the rate stay available.
 */
#include "sim/Progress.h"

#include <unistd.h>

#include <algorithm>
#include <string>

namespace pelloran::sim {
namespace {

constexpr int kBarWidth = 30;
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

// Shows the two largest units and drops fractions: 3725 seconds give "1h2m", 125 give "2m5s".
std::string Duration(double seconds) {
  const auto s = static_cast<int64_t>(seconds);
  if (s >= 3600) return std::to_string(s / 3600) + "h" + std::to_string(s / 60 % 60) + "m";
  if (s >= 60) return std::to_string(s / 60) + "m" + std::to_string(s % 60) + "s";
  return std::to_string(s) + "s";
}

}  // namespace

// A total of at least 1 keeps the division in Draw defined for an empty run.
ProgressBar::ProgressBar(std::FILE* stream, int64_t total)
    : stream_(stream), terminal_(isatty(fileno(stream)) != 0), total_(std::max<int64_t>(total, 1)) {}

double ProgressBar::Seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double ProgressBar::SpinsPerSecond() const {
  const double seconds = Seconds();
  return seconds > 0 ? static_cast<double>(done_) / seconds : 0;
}

void ProgressBar::Add(int64_t spins) {
  done_ += spins;
  const auto now = std::chrono::steady_clock::now();
  if (!terminal_ || now - drawn_ < kRedrawEvery) return;
  drawn_ = now;
  Draw(false);
}

void ProgressBar::Finish() {
  if (terminal_) Draw(true);
}

void ProgressBar::Draw(bool last) {
  // The cap keeps the count of dots from going negative when done_ passes total_. At 45 of 60
  // spins the bar has 22 marks and 8 dots.
  const double fraction = std::min(1.0, static_cast<double>(done_) / static_cast<double>(total_));
  const int filled = static_cast<int>(fraction * kBarWidth);
  const double rate = SpinsPerSecond();
  const double left = rate > 0 ? static_cast<double>(total_ - done_) / rate : 0;
  // The carriage return overwrites the previous line, and the spaces after "left" cover what a
  // longer one left behind.
  std::fprintf(stream_, "\r[%s%s] %lld/%lld spins  %.0f spins/s  %s%s", std::string(filled, '#').c_str(),
               std::string(kBarWidth - filled, '.').c_str(), static_cast<long long>(done_),
               static_cast<long long>(total_), rate, last ? "done in " : "",
               (last ? Duration(std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count())
                     : Duration(left) + " left   ")
                   .c_str());
  if (last) std::fputc('\n', stream_);
  std::fflush(stream_);
}

}  // namespace pelloran::sim
