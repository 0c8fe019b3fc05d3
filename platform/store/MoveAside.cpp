/*
 * Gives a store file a new name that nothing else uses and takes its companion files along under
 * matching names. A free name is found first, then the store file is renamed, then each companion
 * that exists.
 */
#include "platform/store/MoveAside.h"

#include <cstdio>
#include <system_error>

namespace pelloran {
namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path named = file;
  named += suffix;
  return named;
}

std::string Stamp(DateTime now) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second());
  return text;
}

// The non-throwing forms throughout: a start-up must never end in an exception over a bad file.
bool Exists(const std::filesystem::path& file) {
  std::error_code unknown;
  return std::filesystem::exists(file, unknown);
}

bool Taken(const std::filesystem::path& target) {
  if (Exists(target)) return true;
  // A leftover companion alone also rules a name out, since a rename would replace it.
  for (const char* companion : kCompanions)
    if (Exists(WithSuffix(target, companion))) return true;
  return false;
}

std::filesystem::path FreeTarget(const std::filesystem::path& file, DateTime now) {
  const std::filesystem::path stamped = WithSuffix(file, ".corrupt-" + Stamp(now));
  std::filesystem::path target = stamped;
  for (int number = 2; Taken(target); ++number) {
    // Each round starts again from the plain stamp, so the third name ends in "-3" and not in
    // "-2-3".
    target = stamped;
    target += "-";
    target += std::to_string(number);
  }
  return target;
}

}  // namespace

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, DateTime now, std::string& problem) {
  const std::filesystem::path target = FreeTarget(file, now);
  std::error_code error;
  std::filesystem::rename(file, target, error);
  for (const char* companion : kCompanions) {
    const auto source = WithSuffix(file, companion);
    // Once an error is set no later rename runs, so a success cannot wipe out the reason reported
    // below.
    if (!error && Exists(source)) std::filesystem::rename(source, WithSuffix(target, companion), error);
  }
  if (!error) return target;
  problem = error.message();
  return std::nullopt;
}

}  // namespace pelloran
