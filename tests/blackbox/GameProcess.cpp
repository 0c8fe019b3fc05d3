/*
 * Runs the game as a child process and talks to it in lines of JSON over two pipes, one request
 * and one answer at a time. Requests go to its standard input, and ReadLine collects answers from
 * its standard output. Standard error goes to a temporary file, which is quoted when no answer
 * comes. A pid_ of -1 marks a game that never started or was killed, and the other methods check
 * it before they touch the pipes or the process.
 */
#include "blackbox/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace pelloran::blackbox {
namespace {
// Long enough for a sanitizer build on a slow machine; a hang still ends the test.
constexpr int kAnswerTimeoutMs = 60000;
}  // namespace

TempDir::TempDir() {
  std::random_device device;
  path_ = std::filesystem::temp_directory_path() /
          ("pelloran-test-" + std::to_string(getpid()) + "-" + std::to_string(device()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error_code overload reports a failure instead of throwing, which a destructor must not do.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

GameProcess::GameProcess(std::vector<std::string> extraArgs, const std::map<std::string, std::string>& environment) {
  stderrFile_ = std::filesystem::temp_directory_path() /
                ("pelloran-stderr-" + std::to_string(getpid()) + "-" + std::to_string(std::random_device{}()));
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    int err = open(stderrFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err >= 0) dup2(err, STDERR_FILENO);
    // The child drops the parent's ends; if it kept the write end of its own input, it would never
    // see that input close.
    close(in[1]);
    close(out[0]);
    for (const auto& [name, value] : environment)
      value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
    std::vector<std::string> args = {PELLORAN_BINARY, "--headless", "--drive"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // The pointers lead into the strings of args, so args must not change before execv, which also
    // needs the closing null.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied from
    // the test process.
    _exit(127);
  }
  // With the parent's copy of the output's write end closed, a read ends once the game is gone
  // instead of waiting for the timeout.
  close(in[0]);
  close(out[1]);
  toGame_ = in[1];
  fromGame_ = out[0];
  // Writing to a dead game would otherwise end the test process; now write fails and RequestLine
  // returns an error answer.
  signal(SIGPIPE, SIG_IGN);
}

GameProcess::~GameProcess() {
  if (pid_ > 0) {
    Request({{"cmd", "quit"}});
    close(toGame_);
    close(fromGame_);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  std::error_code ec;
  std::filesystem::remove(stderrFile_, ec);
}

void GameProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  close(toGame_);
  close(fromGame_);
  pid_ = -1;
}

// A read may bring part of a line or several, so the rest stays in buffer_ for the next call. A
// timeout, a closed pipe or a read error gives an empty string. The timeout starts anew with each
// wait for bytes.
std::string GameProcess::ReadLine() {
  while (true) {
    const size_t newline = buffer_.find('\n');
    if (newline != std::string::npos) {
      std::string line = buffer_.substr(0, newline);
      buffer_.erase(0, newline + 1);
      return line;
    }
    pollfd fd{fromGame_, POLLIN, 0};
    if (poll(&fd, 1, kAnswerTimeoutMs) <= 0) return {};
    char chunk[4096];
    const ssize_t n = read(fromGame_, chunk, sizeof chunk);
    if (n <= 0) return {};
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

Json GameProcess::RequestLine(const std::string& line) {
  if (pid_ <= 0) return {{"ok", false}, {"error", "the game is not running"}};
  const std::string sent = line + "\n";
  if (write(toGame_, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size()))
    return {{"ok", false}, {"error", "the game does not listen"}};
  const std::string answer = ReadLine();
  if (answer.empty()) return {{"ok", false}, {"error", "no answer; stderr: " + Stderr()}};
  // With exceptions turned off, an answer that is not JSON comes back as a discarded value.
  return Json::parse(answer, nullptr, false);
}

Json GameProcess::Request(const Json& request) { return RequestLine(request.dump()); }

std::string GameProcess::Stderr() const {
  std::ifstream in(stderrFile_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace pelloran::blackbox
