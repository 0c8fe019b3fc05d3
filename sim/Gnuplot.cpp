/*
 * Draws images by running gnuplot as a child process for each job. A few worker threads share one
 * job counter; each takes the next job, writes its script, waits for the process and records a
 * failure text or an empty string. Script and log files are named after the image, so the image
 * names within one directory must differ.
 */
#include "sim/Gnuplot.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace pelloran::sim {
namespace {

// Starts gnuplot on a script inside dir with its messages going to a file there; the pid, or -1.
pid_t SpawnGnuplot(const std::string& dir, const std::string& script, const std::string& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the order they were added: the change of directory comes first, so the
  // relative log name below is opened inside dir.
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // argv wants writable characters, hence the local copies.
  std::string program = "gnuplot";
  std::string scriptName = script;
  char* argv[] = {program.data(), scriptName.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "gnuplot", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

std::string Trimmed(std::string text) {
  const auto last = text.find_last_not_of(" \n\t");
  // "abc\n \n" is cut to "abc"; a text of nothing but white space becomes empty.
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

// Draws one image; empty when it was drawn, else what went wrong.
std::string Draw(const std::filesystem::path& dir, const GnuplotJob& job) {
  const std::string script = job.image + ".gp";
  const std::string log = job.image + ".log";
  // The unnamed stream closes at the end of this statement, so the script is completely written
  // before gnuplot starts.
  std::ofstream(dir / script) << job.script;
  const pid_t pid = SpawnGnuplot(dir.string(), script, log);
  if (pid < 0) return job.image + ": gnuplot could not be started";
  int status = 0;
  // A signal can interrupt the wait with EINTR while the child still runs; the loop then waits
  // again.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return job.image + ": gnuplot was lost";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    std::filesystem::remove(dir / script);
    std::filesystem::remove(dir / log);
    return {};
  }
  std::ostringstream said;
  said << std::ifstream(dir / log).rdbuf();
  const std::string how =
      WIFEXITED(status) ? "exited with " + std::to_string(WEXITSTATUS(status)) : "was killed by a signal";
  return job.image + ": gnuplot " + how + " on " + (dir / script).string() + ": " + Trimmed(said.str());
}

}  // namespace

bool HasGnuplot() {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && access((std::filesystem::path(dir) / "gnuplot").c_str(), X_OK) == 0) return true;
  return false;
}

std::vector<std::string> RunGnuplot(const std::string& dir, const std::vector<GnuplotJob>& jobs, int parallel) {
  std::vector<std::string> failures(jobs.size());
  std::atomic<size_t> next = 0;
  {
    std::vector<std::jthread> drawers;
    // At least one worker, even for 0 or a negative number; with parallel 4 and 2 jobs only 2
    // threads start.
    const auto count = static_cast<size_t>(std::max(1, parallel));
    for (size_t i = 0; i < std::min(count, jobs.size()); ++i)
      drawers.emplace_back([&] {
        // next++ hands each index to one thread, so the threads write to different elements and
        // need no lock.
        for (size_t job = next++; job < jobs.size(); job = next++) failures[job] = Draw(dir, jobs[job]);
      });
  }
  // The workers were joined when their vector went out of scope above, so the results are
  // complete; the failures keep the order of the jobs.
  std::erase(failures, std::string());
  return failures;
}

}  // namespace pelloran::sim
