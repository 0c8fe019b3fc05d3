/*
 * Formats log lines, echoes them to standard error and holds them in memory until they are
 * collected. Writing, draining and the echo switch share function-local statics, and each of them
 * takes the same mutex before touching that state. Quoting works on its argument alone and needs
 * no lock.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace pelloran {
namespace {

// The store's checkpoint thread may log too, so the buffer is guarded.
std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}

std::deque<std::string>& Buffer() {
  static std::deque<std::string> lines;
  return lines;
}

bool& Echo() {
  static bool echo = true;
  return echo;
}

const char* Prefix(Log::Level level) {
  switch (level) {
    case Log::Level::Warning:
      return "warning: ";
    case Log::Level::Error:
      return "error: ";
    case Log::Level::Info:
      break;
  }
  return "";
}

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where a quote ends: at most kQuotedBytes in, backed off to the start of a UTF-8 character.
size_t QuotedLength(std::string_view value) {
  if (value.size() <= Log::kQuotedBytes) return value.size();
  size_t end = Log::kQuotedBytes;
  // A UTF-8 character has at most three continuation bytes, so three steps back suffice, and
  // malformed input loses no more than that. With a three-byte character at 79 to 81, value[80] is
  // a continuation byte, so end becomes 79 and the whole character is dropped.
  for (int step = 0; step < 3 && IsUtf8Continuation(value[end]); ++step) --end;
  return end;
}

void AppendVisible(std::string& out, std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The unsigned value lets UTF-8 bytes from 0x80 up pass unchanged; as a signed char they would
    // be negative and get escaped.
    if (byte >= 0x20 && byte != 0x7F) {
      out += c;
      continue;
    }
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
    out += escaped;
  }
}

// The buffer is bounded so that a run nobody drains cannot grow without end.
constexpr size_t kMaxBufferedLines = 10000;

}  // namespace

void Log::Info(const std::string& message) { Write(Level::Info, message); }
void Log::Warning(const std::string& message) { Write(Level::Warning, message); }
void Log::Error(const std::string& message) { Write(Level::Error, message); }

void Log::Write(Level level, const std::string& message) {
  std::string line = Prefix(level) + message;
  std::lock_guard lock(LogMutex());
  if (Echo()) std::fprintf(stderr, "%s\n", line.c_str());
  auto& lines = Buffer();
  // At the limit the oldest line gives way, so the latest 10000 survive.
  if (lines.size() >= kMaxBufferedLines) lines.pop_front();
  lines.push_back(std::move(line));
}

std::string Log::Quoted(std::string_view value) {
  const size_t kept = QuotedLength(value);
  std::string quoted = "\"";
  AppendVisible(quoted, value.substr(0, kept));
  if (kept == value.size()) return quoted + "\"";
  return quoted + "\u2026\" (" + std::to_string(value.size()) + " bytes)";
}

std::vector<std::string> Log::TakeLines() {
  std::lock_guard lock(LogMutex());
  auto& lines = Buffer();
  std::vector<std::string> taken(std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
  // Moving the strings out leaves their emptied elements in the deque, so they must still be
  // removed.
  lines.clear();
  return taken;
}

void Log::SetEcho(bool echo) {
  std::lock_guard lock(LogMutex());
  Echo() = echo;
}

bool Log::Echoes() {
  std::lock_guard lock(LogMutex());
  return Echo();
}

}  // namespace pelloran
