// Write and read latency of the preferences store, beside plain SQLite at its default settings
// (rollback journal, synchronous FULL) in the same run. Files go next to this executable, on the
// real disk rather than a memory file system.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"

namespace {

using pelloran::PrefsStore;

constexpr int kWrites = 20000;
constexpr int kKeys = 60;

const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> names;
    for (int i = 0; i < kKeys; ++i) names.push_back("mission_PlayRounds_counter" + std::to_string(i));
    return names;
  }();
  return keys;
}

std::filesystem::path FreshDirectory(const std::string& name) {
  const auto dir = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "store_bench.data" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Times each write on its own, so that the rare slow write shows in the tail.
template <typename Write>
std::vector<double> TimeEachWrite(benchmark::State& state, Write write) {
  std::vector<double> micros;
  micros.reserve(kWrites);
  int i = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    write(Keys()[static_cast<size_t>(i % kKeys)], i);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    ++i;
  }
  return micros;
}

double Percentile(const std::vector<double>& sorted, double fraction) {
  const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
  return sorted[std::max<size_t>(rank, 1) - 1];
}

void ReportLatencies(benchmark::State& state, std::vector<double> micros) {
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["p99.9_us"] = Percentile(micros, 0.999);
  state.counters["worst_us"] = micros.back();
}

void BM_PrefsStoreWrite(benchmark::State& state) {
  const auto dir = FreshDirectory("prefs_store");
  PrefsStore store;
  if (!store.Open(dir / "prefs.db")) return state.SkipWithError("the store could not be opened");
  bool failed = false;
  auto micros = TimeEachWrite(state, [&](const std::string& key, int value) {
    store.SetInt(key, value);
    failed = failed || store.LastWriteFailed();
  });
  if (failed) return state.SkipWithError("a write failed");
  ReportLatencies(state, std::move(micros));
}
BENCHMARK(BM_PrefsStoreWrite)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);

void BM_PlainSqliteDefaultsWrite(benchmark::State& state) {
  const auto file = FreshDirectory("plain_sqlite") / "prefs.db";
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, type, value) VALUES(?1, 1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                     -1, &upsert, nullptr);
  bool failed = false;
  auto micros = TimeEachWrite(state, [&](const std::string& key, int value) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, value);
    failed = failed || sqlite3_step(upsert) != SQLITE_DONE;
    sqlite3_reset(upsert);
  });
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  if (failed) return state.SkipWithError(sqlite3_errstr(SQLITE_ERROR));
  ReportLatencies(state, std::move(micros));
}
BENCHMARK(BM_PlainSqliteDefaultsWrite)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);

void BM_PrefsStoreRead(benchmark::State& state) {
  const auto dir = FreshDirectory("prefs_store_read");
  PrefsStore store;
  if (!store.Open(dir / "prefs.db")) return state.SkipWithError("the store could not be opened");
  for (int i = 0; i < kKeys; ++i) store.SetInt(Keys()[static_cast<size_t>(i)], i);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(Keys()[i++ % kKeys]));
}
BENCHMARK(BM_PrefsStoreRead)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  pelloran::Log::SetEcho(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "store_bench.data");
  return 0;
}
