#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "unit/store/FileSizeLimit.h"
#include "unit/store/StoreFixture.h"

namespace pelloran::testing {
namespace {

using StoreWriteFailureTest = StoreFixture;

TEST_F(StoreWriteFailureTest, AWriteTheDiskRefusesIsLoggedAndKeptInMemoryOnly) {
  auto store = OpenStore();
  store->SetInt("playerCoinCount", 100);
  ASSERT_FALSE(store->LastWriteFailed());
  {
    // The log grows with every commit, so no commit fits under a limit of its present size.
    const FileSizeLimit diskFull(std::filesystem::file_size(directory_ / "prefs.db-wal"));
    store->SetInt("playerCoinCount", 250);
    EXPECT_TRUE(store->LastWriteFailed());
    EXPECT_EQ(store->GetInt("playerCoinCount"), 250);
    EXPECT_EQ(LogLinesWith({"error: ", "could not save \"playerCoinCount\""}).size(), 1u);
    store->DeleteKey("playerCoinCount");
    EXPECT_TRUE(store->LastWriteFailed());
    EXPECT_FALSE(store->HasKey("playerCoinCount"));
    EXPECT_EQ(LogLinesWith({"error: ", "could not delete \"playerCoinCount\""}).size(), 1u);
  }
  store->SetInt("playerLevel", 2);
  EXPECT_FALSE(store->LastWriteFailed());
  store.reset();
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->GetInt("playerCoinCount"), 100);
  EXPECT_EQ(reopened->GetInt("playerLevel"), 2);
}

TEST_F(StoreWriteFailureTest, AStoreThatCannotBeWrittenAtStartUpStillGivesThePlayersValues) {
  auto running = OpenStore();  // another run keeps the log and its index at their present size
  running->SetInt("playerCoinCount", 100);
  const FileSizeLimit diskFull(std::filesystem::file_size(directory_ / "prefs.db-wal"));
  PrefsStore store;
  EXPECT_TRUE(store.Open(StorePath()));
  EXPECT_EQ(LogLinesWith({"error: ", "cannot be written at start-up"}).size(), 1u);
  EXPECT_EQ(store.GetInt("playerCoinCount"), 100);
  store.SetInt("playerCoinCount", 101);
  EXPECT_TRUE(store.LastWriteFailed());
  EXPECT_EQ(MovedAsideFiles(), std::vector<std::string>{});
}

TEST_F(StoreWriteFailureTest, AFloatThatIsNotANumberIsKeptInMemoryButNotSaved) {
  auto store = OpenStore();
  store->SetFloat("SETTINGS_VOLUME_MUSIC", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(store->LastWriteFailed());
  EXPECT_TRUE(std::isnan(store->GetFloat("SETTINGS_VOLUME_MUSIC")));
  EXPECT_EQ(LogLinesWith({"error: ", "\"SETTINGS_VOLUME_MUSIC\""}).size(), 1u);
  store.reset();
  EXPECT_FALSE(OpenStore()->HasKey("SETTINGS_VOLUME_MUSIC"));
}

}  // namespace
}  // namespace pelloran::testing
