#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/store/StoreWriter.h"
#include "unit/store/StoreFixture.h"

namespace pelloran::testing {
namespace {

class StoreWriterTest : public StoreFixture {
 protected:
  std::unique_ptr<StoreWriter> StartWriter() {
    auto opening = StoreDatabase::Open(StorePath());
    EXPECT_NE(opening.database, nullptr);
    return std::make_unique<StoreWriter>(std::move(opening.database), 0, nullptr, [](bool, const std::string&) {});
  }
};

ChangeSet Coins(uint64_t sequence) {
  return {sequence,
          {{PrefChange::Kind::Set,
            {.key = "playerCoinCount", .type = PrefType::Int, .intValue = static_cast<int>(sequence)}}}};
}

// Waits on the writer's own state rather than for a while: a lost wake-up shows as a condition that
// never comes true, and the case fails after a generous 10 s instead of hanging.
bool Eventually(const std::function<bool()>& condition) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition())
    if (std::chrono::steady_clock::now() > giveUp)
      return false;
    else
      std::this_thread::yield();
  return true;
}

// Records this far apart are checkpointed at once, so that the writer then sleeps with no deadline
// of its own that could hide a lost wake-up.
constexpr uint64_t kCheckpointedAtOnce = StoreWriter::kCheckpointRecords;

TEST_F(StoreWriterTest, EachRecordWakesTheSleepingWriterAndLandsWithoutAFlush) {
  auto writer = StartWriter();
  for (uint64_t sequence = kCheckpointedAtOnce; sequence <= 20 * kCheckpointedAtOnce; sequence += kCheckpointedAtOnce) {
    ASSERT_TRUE(Eventually([&] { return writer->asleep(); })) << "before record " << sequence;
    writer->Push(Coins(sequence));
    ASSERT_TRUE(Eventually([&] { return writer->applied() == sequence; })) << "record " << sequence;
  }
}

TEST_F(StoreWriterTest, FlushAndTheEndOfTheRunWakeTheSleepingWriter) {
  auto writer = StartWriter();
  ASSERT_TRUE(Eventually([&] { return writer->asleep(); }));
  EXPECT_TRUE(writer->Flush());
  ASSERT_TRUE(Eventually([&] { return writer->asleep(); }));
  writer->Push(Coins(kCheckpointedAtOnce));
  EXPECT_TRUE(writer->Flush());
  EXPECT_EQ(writer->applied(), kCheckpointedAtOnce);
  ASSERT_TRUE(Eventually([&] { return writer->asleep(); }));
  writer.reset();  // joins the thread: hangs if the end of the run does not wake it
}

TEST_F(StoreWriterTest, ASleepingWriterStillCheckpointsWhatItSaved) {
  auto writer = StartWriter();
  writer->Push(Coins(1));
  ASSERT_TRUE(writer->Flush());
  const auto log = std::filesystem::path(StorePath().string() + "-wal");
  EXPECT_GT(std::filesystem::file_size(log), 0u);
  // It sleeps with no deadline only once the record's checkpoint, due a second later, is done.
  ASSERT_TRUE(Eventually([&] { return writer->asleep(); }));
  EXPECT_EQ(std::filesystem::file_size(log), 0u);
}

}  // namespace
}  // namespace pelloran::testing
