#pragma once
// The game started as a player starts it, in a process of its own, for the benchmarks of its
// start: it reads requests from a pipe, and one of its output streams comes back through
// another pipe; the other goes to /dev/null.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// This build's game, or the one PELLORAN_BENCH_GAME names (an older build, to compare with).
inline std::string GameBinary() {
  const char* other = std::getenv("PELLORAN_BENCH_GAME");
  return other && *other ? other : PELLORAN_GAME_BINARY;
}

// A store directory of its own for the benchmark's runs, removed at its end.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelloran-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory");
    path_ = pattern;
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

class LaunchedGame {
 public:
  enum class Heard { Output, Errors };

  // `environment` holds NAME=value entries added to this process's own.
  LaunchedGame(const std::vector<std::string>& args, const std::vector<std::string>& environment, Heard heard)
      : started_(std::chrono::steady_clock::now()), heardErrors_(heard == Heard::Errors) {
    int input[2], heardPipe[2];
    if (pipe(input) != 0 || pipe(heardPipe) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    const int heardFd = heard == Heard::Output ? STDOUT_FILENO : STDERR_FILENO;
    const int quietFd = heard == Heard::Output ? STDERR_FILENO : STDOUT_FILENO;
    posix_spawn_file_actions_adddup2(&actions, heardPipe[1], heardFd);
    posix_spawn_file_actions_addopen(&actions, quietFd, "/dev/null", O_WRONLY, 0);
    for (int fd : {input[0], input[1], heardPipe[0], heardPipe[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    const std::string binary = GameBinary();
    std::vector<std::string> argStrings{binary};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings(environment);
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    const int spawned =
        posix_spawn(&pid_, binary.c_str(), &actions, nullptr, Pointers(argStrings).data(), Pointers(envStrings).data());
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(heardPipe[1]);
    if (spawned != 0) throw std::runtime_error("cannot start " + binary);
    input_ = fdopen(input[1], "w");
    heard_ = fdopen(heardPipe[0], "r");
  }
  // A headless run ends with its input; the window, which reads none, on SIGTERM as on closing it.
  ~LaunchedGame() {
    std::fclose(input_);
    if (heardErrors_) kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    std::fclose(heard_);
  }
  LaunchedGame(const LaunchedGame&) = delete;
  LaunchedGame& operator=(const LaunchedGame&) = delete;

  void Send(const std::string& line) {
    std::fputs((line + "\n").c_str(), input_);
    std::fflush(input_);
  }
  // The next line of the heard stream without its newline; none once the game has closed it.
  std::optional<std::string> NextLine() {
    std::string line;
    int c = std::fgetc(heard_);
    for (; c != EOF && c != '\n'; c = std::fgetc(heard_)) line += static_cast<char>(c);
    if (c == EOF && line.empty()) return std::nullopt;
    return line;
  }
  double MillisSinceStart() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
  }

 private:
  // Unix wants the NULL-terminated lists of char* that the strings hold.
  static std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  std::chrono::steady_clock::time_point started_;
  bool heardErrors_;
  pid_t pid_ = 0;
  FILE* input_ = nullptr;
  FILE* heard_ = nullptr;
};

// Times starts of the game, each a new process: `start` starts one and gives the milliseconds
// to its first frame, or a negative number when it showed none. The first start, untimed, makes
// the store, so that every timed one is a returning player's.
inline void TimeStarts(benchmark::State& state, const std::function<double()>& start) {
  if (start() < 0) return state.SkipWithError("the game showed no first frame");
  std::vector<double> millis;
  for (auto _ : state) {
    const double ms = start();
    if (ms < 0) return state.SkipWithError("the game showed no first frame");
    state.SetIterationTime(ms / 1000);
    millis.push_back(ms);
  }
  std::sort(millis.begin(), millis.end());
  state.counters["median_ms"] = millis[millis.size() / 2];
  state.counters["fastest_ms"] = millis.front();
}

}  // namespace bench
