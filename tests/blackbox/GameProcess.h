#pragma once
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace pelloran::blackbox {

using Json = nlohmann::json;

// A fresh directory for one test's store, removed at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// The real game binary, headless, driven through its automation interface.
class GameProcess {
 public:
  // Runs `pelloran --headless --drive` with the extra arguments (--data-dir, --clock, --seed ...),
  // in this environment with these variables changed (an empty value removes one).
  explicit GameProcess(std::vector<std::string> extraArgs, const std::map<std::string, std::string>& environment = {});
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Sends one request and returns its answer; a dead game answers {"ok": false}.
  Json Request(const Json& request);
  // Sends a raw line (for malformed requests).
  Json RequestLine(const std::string& line);
  // Ends the process with SIGKILL, as a crash would.
  void Kill();
  // What the game wrote on standard error.
  std::string Stderr() const;

 private:
  std::string ReadLine();
  pid_t pid_ = -1;
  int toGame_ = -1;
  int fromGame_ = -1;
  std::string buffer_;
  std::filesystem::path stderrFile_;
};

}  // namespace pelloran::blackbox
