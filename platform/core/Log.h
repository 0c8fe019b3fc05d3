#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pelloran {

// The engine's debug log. Every line goes to standard error at once and is kept
// until the automation driver collects it, so tests can read what the game said.
class Log {
 public:
  enum class Level { Info, Warning, Error };

  static void Info(const std::string& message);
  static void Warning(const std::string& message);
  static void Error(const std::string& message);
  static void Write(Level level, const std::string& message);

  // A stored or outside value as a log line quotes it: in double quotes, control bytes written as
  // \xNN so that the line stays one line, and cut after kQuotedBytes (at a character's start)
  // with an ellipsis and the full length, since a damaged value may be of any size.
  static constexpr size_t kQuotedBytes = 80;
  static std::string Quoted(std::string_view value);

  // Lines written since the last call, oldest first; the buffer is emptied.
  static std::vector<std::string> TakeLines();

  // Standard error echo can be silenced (unit tests that provoke errors on purpose).
  static void SetEcho(bool echo);
  static bool Echoes();
};

// Silences the standard error echo while it lives, then restores what was before.
class QuietLog {
 public:
  QuietLog() : echoed_(Log::Echoes()) { Log::SetEcho(false); }
  ~QuietLog() { Log::SetEcho(echoed_); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  bool echoed_;
};

}  // namespace pelloran
