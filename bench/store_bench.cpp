// Main-thread write latency of the preferences store, beside plain SQLite (WAL, synchronous=NORMAL,
// automatic checkpoints) and a bare pwrite in the same run, at four paces: back to back, one write
// per 16 ms frame, bursts of ten writes per frame, and one write every six frames. Then reads, an open of a store whose
// journal is full of records the file already holds, and what the writer thread costs while the game writes nothing.
// Files go next to this executable, on the real disk rather than a memory file system.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"

namespace {

using pelloran::PrefsStore;
using Clock = std::chrono::steady_clock;

constexpr int kKeys = 60;
constexpr auto kFrame = std::chrono::milliseconds(16);

struct Pace {
  int writes;
  int perFrame;  // 0: back to back
  int framesApart = 1;
};
constexpr Pace kBackToBack{20000, 0};
constexpr Pace kOnePerFrame{2000, 1};
constexpr Pace kBursts{5000, 10};
// Far enough apart that the writer falls asleep between writes, as in a game between spins.
constexpr Pace kOneEverySixFrames{200, 1, 6};

const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> names;
    for (int i = 0; i < kKeys; ++i) names.push_back("mission_PlayRounds_counter" + std::to_string(i));
    return names;
  }();
  return keys;
}

std::filesystem::path BenchDirectory() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "store_bench.data";
}

std::filesystem::path FreshDirectory(const std::string& name) {
  const auto dir = BenchDirectory() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// One design under test: a write of one int, and the files whose size shows how far its log grew.
struct Design {
  std::function<bool(const std::string& key, int value)> write;
  std::vector<std::filesystem::path> logs;
};

double Percentile(const std::vector<double>& sorted, double fraction) {
  const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
  return sorted[std::max<size_t>(rank, 1) - 1];
}

uintmax_t SizeOf(const std::filesystem::path& file) {
  std::error_code missing;
  const uintmax_t size = std::filesystem::file_size(file, missing);
  return missing ? 0 : size;
}

// Times each write on its own, so that the rare slow write shows in the tail; between frames the
// thread sleeps as a game's main thread waits for the next frame.
void TimeWrites(benchmark::State& state, const Pace& pace, Design design) {
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(pace.writes));
  uintmax_t largestLog = 0;
  bool failed = false;
  auto nextFrame = Clock::now();
  for (auto _ : state) {
    for (int i = 0; i < pace.writes; ++i) {
      if (pace.perFrame && i % pace.perFrame == 0) {
        nextFrame += kFrame * pace.framesApart;
        std::this_thread::sleep_until(nextFrame);
      }
      const auto start = Clock::now();
      failed = !design.write(Keys()[static_cast<size_t>(i % kKeys)], i) || failed;
      micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      if (i % 100 == 0)
        for (const auto& log : design.logs) largestLog = std::max(largestLog, SizeOf(log));
    }
  }
  if (failed) return state.SkipWithError("a write failed");
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["p99.9_us"] = Percentile(micros, 0.999);
  state.counters["worst_us"] = micros.back();
  state.counters["log_kB_max"] = static_cast<double>(largestLog) / 1024.0;
}

void OurStore(benchmark::State& state, Pace pace) {
  const auto file = FreshDirectory("prefs_store") / "prefs.db";
  PrefsStore store;
  if (!store.Open(file)) return state.SkipWithError("the store could not be opened");
  TimeWrites(state, pace,
             {[&](const std::string& key, int value) {
                store.SetInt(key, value);
                return !store.LastWriteFailed();
              },
              {file.string() + "-wal"}});
  if (!store.Flush()) state.SkipWithError("the writer thread could not save");
}

// The SQLite settings a careful app would pick, with nothing else: every write one transaction.
class PlainSqlite {
 public:
  explicit PlainSqlite(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db_);
    sqlite3_exec(db_,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db_,
                       "INSERT INTO prefs(key, type, value) VALUES(?1, 1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &upsert_, nullptr);
  }
  ~PlainSqlite() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
  }
  bool Write(const std::string& key, int value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, value);
    const bool done = sqlite3_step(upsert_) == SQLITE_DONE;
    sqlite3_reset(upsert_);
    return done;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
};

void Sqlite(benchmark::State& state, Pace pace) {
  const auto file = FreshDirectory("plain_sqlite") / "prefs.db";
  PlainSqlite sqlite(file);
  TimeWrites(state, pace,
             {[&](const std::string& key, int value) { return sqlite.Write(key, value); }, {file.string() + "-wal"}});
}

// The cheapest write that reaches the kernel: one small record, no sync.
void Pwrite(benchmark::State& state, Pace pace) {
  const auto file = FreshDirectory("pwrite") / "records";
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return state.SkipWithError("the file could not be opened");
  off_t offset = 0;
  TimeWrites(state, pace,
             {[&](const std::string& key, int value) {
                char record[64] = {};
                key.copy(record, 56);
                std::copy_n(reinterpret_cast<const char*>(&value), sizeof value, record + 56);
                const bool written = pwrite(fd, record, sizeof record, offset) == sizeof record;
                offset = (offset + static_cast<off_t>(sizeof record)) % (1 << 20);
                return written;
              },
              {}});
  close(fd);
}

void Register(const char* pace, Pace settings) {
  using Run = void (*)(benchmark::State&, Pace);
  const std::pair<const char*, Run> designs[] = {
      {"our_store", OurStore}, {"plain_sqlite_wal", Sqlite}, {"pwrite", Pwrite}};
  for (const auto& [name, run] : designs)
    benchmark::RegisterBenchmark((std::string("Write/") + pace + "/" + name).c_str(), run, settings)
        ->Iterations(1)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
}

void BM_PrefsStoreRead(benchmark::State& state) {
  const auto dir = FreshDirectory("prefs_store_read");
  PrefsStore store;
  if (!store.Open(dir / "prefs.db")) return state.SkipWithError("the store could not be opened");
  for (int i = 0; i < kKeys; ++i) store.SetInt(Keys()[static_cast<size_t>(i)], i);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(Keys()[i++ % kKeys]));
}

// Enough one-int writes to fill both halves of the journal; a flush now and then keeps the writer
// close enough behind that a half is free whenever the journal needs it.
void FillTheJournal(PrefsStore& store) {
  constexpr int kWrites = 70000;
  for (int i = 0; i < kWrites; ++i) {
    store.SetInt(Keys()[static_cast<size_t>(i % kKeys)], i);
    if (i % 1000 == 0) store.Flush();
  }
  store.Flush();
}

// The time PrefsStore::Open takes when nothing needs replaying: the journal's records are all in the
// file already.
void BM_OpenWithAFullJournal(benchmark::State& state) {
  const auto file = FreshDirectory("prefs_store_open") / "prefs.db";
  {
    PrefsStore store;
    if (!store.Open(file)) return state.SkipWithError("the store could not be opened");
    FillTheJournal(store);
    if (store.LastWriteFailed()) return state.SkipWithError("the journal overflowed");
  }
  for (auto _ : state) {
    auto store = std::make_unique<PrefsStore>();
    if (!store->Open(file)) return state.SkipWithError("the store could not be opened again");
    state.PauseTiming();
    store.reset();
    state.ResumeTiming();
  }
}

std::set<std::string> ThreadIds() {
  std::set<std::string> ids;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ids.insert(entry.path().filename());
  return ids;
}

// A thread's wake-ups (voluntary context switches) and CPU time in nanoseconds, from the kernel.
struct ThreadCost {
  double wakeUps = 0;
  double cpuNanoseconds = 0;
};

ThreadCost CostOf(const std::string& threadId) {
  const std::filesystem::path task = std::filesystem::path("/proc/self/task") / threadId;
  ThreadCost cost;
  std::ifstream status(task / "status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) cost.wakeUps = std::stod(line.substr(line.find(':') + 1));
  std::ifstream(task / "schedstat") >> cost.cpuNanoseconds;
  return cost;
}

// The writer thread over ten seconds in which the game writes nothing, starting just after a write.
void BM_WriterWhileIdle(benchmark::State& state) {
  constexpr auto kIdle = std::chrono::seconds(10);
  const auto file = FreshDirectory("prefs_store_idle") / "prefs.db";
  const auto before = ThreadIds();
  PrefsStore store;
  if (!store.Open(file)) return state.SkipWithError("the store could not be opened");
  std::vector<std::string> started;
  std::ranges::set_difference(ThreadIds(), before, std::back_inserter(started));
  if (started.size() != 1) return state.SkipWithError("the store did not start exactly one thread");
  for (auto _ : state) {
    store.SetInt(Keys()[0], 1);
    store.Flush();
    const ThreadCost start = CostOf(started[0]);
    std::this_thread::sleep_for(kIdle);
    const ThreadCost end = CostOf(started[0]);
    const double seconds = std::chrono::duration<double>(kIdle).count();
    state.counters["wake_ups_per_s"] = (end.wakeUps - start.wakeUps) / seconds;
    state.counters["cpu_percent"] = (end.cpuNanoseconds - start.cpuNanoseconds) / (seconds * 1e7);
  }
}

}  // namespace

int main(int argc, char** argv) {
  pelloran::Log::SetEcho(false);
  Register("back_to_back", kBackToBack);
  Register("one_per_16ms_frame", kOnePerFrame);
  Register("bursts_of_10_per_frame", kBursts);
  Register("one_per_6_frames", kOneEverySixFrames);
  benchmark::RegisterBenchmark("Read/our_store", BM_PrefsStoreRead)->Unit(benchmark::kNanosecond);
  benchmark::RegisterBenchmark("Open/full_journal_nothing_to_replay", BM_OpenWithAFullJournal)
      ->Iterations(20)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("Idle/writer_thread_10s", BM_WriterWhileIdle)->Iterations(1)->UseRealTime();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(BenchDirectory());
  return 0;
}
