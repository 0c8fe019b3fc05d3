/*
 * Checks what a PrefsStore promises its callers: exact read-back, defaults, deletions,
 * transactions and the static Prefs facade. The parameterized cases run once per backend. They act
 * out a restart by destroying one store and opening the next, which finds the earlier commits in
 * the desktop file or in records_. Small helpers build entries, write them through the setter of
 * their type and compare them on reading, so that one table of values serves both before and after
 * the restart.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <limits>

#include "platform/store/MemorySaveBackend.h"
#include "unit/store/StoreFixture.h"

namespace pelloran::testing {
namespace {

enum class Backend { Desktop, Memory };

// The store's promises, on every backend this build has. A memory backend keeps the commits of
// the stores of a case, and the next store of the case loads them: a restart.
class PrefsStoreTest : public StoreFixture, public ::testing::WithParamInterface<Backend> {
 protected:
  // Hides the fixture's function of the same name, so that the cases need not know their backend.
  // A memory store gets a new backend object each time, but always over the same records_.
  std::unique_ptr<PrefsStore> OpenStore() {
    if (GetParam() == Backend::Desktop) return StoreFixture::OpenStore();
    auto store = std::make_unique<PrefsStore>();
    EXPECT_TRUE(store->Open(std::make_unique<MemorySaveBackend>(records_)));
    return store;
  }

  // One element per commit. The stores are locals of the test bodies, so this member outlives
  // them.
  std::vector<ChangeSet> records_;  // of the memory backend
};

using PrefsStoreInMemoryTest = StoreFixture;

// Only the value field of the entry's own type is set; the other two keep their defaults.
PrefEntry Int(const std::string& key, int value) { return {.key = key, .type = PrefType::Int, .intValue = value}; }
PrefEntry Float(const std::string& key, float value) {
  return {.key = key, .type = PrefType::Float, .floatValue = value};
}
PrefEntry String(const std::string& key, const std::string& value) {
  return {.key = key, .type = PrefType::String, .stringValue = value};
}

void Write(PrefsStore& store, const PrefEntry& entry) {
  switch (entry.type) {
    case PrefType::Int:
      store.SetInt(entry.key, entry.intValue);
      break;
    case PrefType::Float:
      store.SetFloat(entry.key, entry.floatValue);
      break;
    case PrefType::String:
      store.SetString(entry.key, entry.stringValue);
      break;
  }
}

// Floats are compared bit for bit, so that -0.0 and 0.0 differ.
void ExpectHolds(const PrefsStore& store, const PrefEntry& entry) {
  SCOPED_TRACE("key \"" + entry.key + "\"");
  // A missing key ends only this helper, so the caller still checks its remaining entries.
  ASSERT_TRUE(store.HasKey(entry.key));
  switch (entry.type) {
    case PrefType::Int:
      // No entry in the table holds 12345, so a read that fell back to the default cannot pass for
      // the stored value.
      EXPECT_EQ(store.GetInt(entry.key, 12345), entry.intValue);
      break;
    case PrefType::Float:
      EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat(entry.key, 12345.0f)), std::bit_cast<uint32_t>(entry.floatValue))
          << store.GetFloat(entry.key) << " instead of " << entry.floatValue;
      break;
    case PrefType::String:
      EXPECT_EQ(store.GetString(entry.key, "default"), entry.stringValue);
      break;
  }
}

// Limits and odd cases of each type, with an empty key and a non-ASCII key at the end. Keys must
// stay unique, because the restart case compares the length of this list with the number of
// entries in the store. The text with an embedded NUL needs its explicit length 3, or it would end
// after the "a".
const std::vector<PrefEntry>& EveryKindOfValue() {
  static const std::vector<PrefEntry> entries = {
      Int("zero", 0),
      Int("one", 1),
      Int("minusOne", -1),
      Int("intMin", INT_MIN),
      Int("intMax", INT_MAX),
      Float("floatZero", 0.0f),
      Float("floatNegativeZero", -0.0f),
      Float("musicVolume", 0.4f),
      Float("third", 1.0f / 3.0f),
      Float("tinyNegative", -1.5e-7f),
      Float("floatMax", FLT_MAX),
      Float("floatLowest", -FLT_MAX),
      Float("floatMin", FLT_MIN),
      Float("denormal", std::numeric_limits<float>::denorm_min()),
      Float("infinity", std::numeric_limits<float>::infinity()),
      Float("minusInfinity", -std::numeric_limits<float>::infinity()),
      Float("wholeFloat", 3.0f),
      String("empty", ""),
      String("name", "Player 4711"),
      String("unicode", "Ünïcødé ✓ 日本語 🎰"),
      String("embeddedNul", std::string("a\0b", 3)),
      String("long", std::string(100000, 'x')),
      String("dateText", "2026-03-14T00:00:00.0000000+01:00"),
      Int("", 7),
      Int("ключ 🔑", 8),
  };
  return entries;
}

TEST_P(PrefsStoreTest, EveryKindOfValueReadsBackExactlyAfterARestart) {
  {
    auto store = OpenStore();
    // All writes come before the first check, so a write that disturbed an earlier entry would
    // show.
    for (const PrefEntry& entry : EveryKindOfValue()) Write(*store, entry);
    for (const PrefEntry& entry : EveryKindOfValue()) ExpectHolds(*store, entry);
    EXPECT_FALSE(store->LastWriteFailed());
  }
  // The first store was destroyed with its scope, so these reads can only come from what it saved.
  auto reopened = OpenStore();
  for (const PrefEntry& entry : EveryKindOfValue()) ExpectHolds(*reopened, entry);
  EXPECT_EQ(reopened->All().size(), EveryKindOfValue().size());
  EXPECT_TRUE(LogLinesWith({}).empty());
}

TEST_P(PrefsStoreTest, AMissingKeyReadsAsTheDefaultAndIsNotCreated) {
  {
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("avatar_id", 1), 1);
    EXPECT_EQ(store->GetFloat("SETTINGS_VOLUME_MUSIC", 0.4f), 0.4f);
    EXPECT_EQ(store->GetString("playerId", "none"), "none");
    EXPECT_EQ(store->GetInt("playerLevel"), 0);
    EXPECT_FALSE(store->HasKey("avatar_id"));
    // Five lookups with different defaults must have left no entry behind, here or after the
    // restart below.
    EXPECT_TRUE(store->All().empty());
  }
  EXPECT_TRUE(OpenStore()->All().empty());
}

TEST_P(PrefsStoreTest, AKeyOfAnotherTypeReadsAsTheDefaultAndAWriteChangesItsType) {
  {
    auto store = OpenStore();
    store->SetString("user_name", "Player 12");
    // Nothing is converted between types: the text reads as 3 and 1.5, the defaults passed in,
    // while HasKey still finds the key.
    EXPECT_EQ(store->GetInt("user_name", 3), 3);
    EXPECT_EQ(store->GetFloat("user_name", 1.5f), 1.5f);
    EXPECT_TRUE(store->HasKey("user_name"));
    store->SetInt("user_name", 9);
    EXPECT_EQ(store->GetString("user_name", "gone"), "gone");
  }
  // The new type must be saved along with the value, or the old text would return here.
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->GetInt("user_name"), 9);
  EXPECT_EQ(reopened->GetString("user_name", "gone"), "gone");
}

// A key hashed once reads and writes the entry of its name, in a store in memory (where an int
// already held changes in place) and in a saving one (where its writes last).
TEST_P(PrefsStoreTest, AKeyHashedOnceIsTheSameEntryAsItsName) {
  const PrefKey counter("mission_PlayRounds_counter"), name("user_name"), fresh("playerSpinCount");
  // The key is written in one form and read in the other, so two separate entries for the same
  // name would give a wrong value.
  auto check = [&](PrefsStore& store) {
    store.SetInt(counter.name(), 4);
    EXPECT_EQ(store.GetInt(counter), 4);
    store.SetInt(counter, 5);
    EXPECT_EQ(store.GetInt(counter.name()), 5);
    store.SetString(name.name(), "Player 12");
    EXPECT_EQ(store.GetInt(name, 3), 3);
    store.SetInt(name, 9);  // the string gives way to the int
    EXPECT_EQ(store.GetString(name.name(), "gone"), "gone");
    // Still absent here, so the default comes back; the next line then creates the entry through
    // the hashed form.
    EXPECT_EQ(store.GetInt(fresh, 1), 1);
    store.SetInt(fresh, 2);
    EXPECT_EQ(store.GetInt(fresh.name()), 2);
    EXPECT_FALSE(store.LastWriteFailed());
  };
  // Never opened, so it has no backend, yet its writes must not count as failed.
  PrefsStore memory;
  check(memory);
  // The temporary store is destroyed at the end of this statement, before the next one opens.
  check(*OpenStore());
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->GetInt(counter), 5);
  EXPECT_EQ(reopened->GetInt(name), 9);
  EXPECT_EQ(reopened->GetInt(fresh), 2);
}

TEST_P(PrefsStoreTest, DeletionsLastAcrossARestart) {
  {
    auto store = OpenStore();
    store->SetInt("a", 1);
    store->SetFloat("b", 2.5f);
    store->SetString("c", "three");
    store->DeleteKey("b");
    // Deleting an absent key is allowed and must leave the other entries alone.
    store->DeleteKey("never written");
    EXPECT_FALSE(store->HasKey("b"));
  }
  {
    auto store = OpenStore();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetString("c"), "three");
    // The entries cleared here were loaded from an earlier run, not written by this store.
    store->DeleteAll();
    EXPECT_TRUE(store->All().empty());
    // Order matters on reload: if the clearing were applied after this write, the store would come
    // back empty.
    store->SetInt("firstLoad", 1);
  }
  auto reopened = OpenStore();
  ASSERT_EQ(reopened->All().size(), 1u);
  EXPECT_EQ(reopened->GetInt("firstLoad"), 1);
}

TEST_F(PrefsStoreInMemoryTest, AllListsEveryEntrySortedByKeyWithItsType) {
  PrefsStore store;
  // Written in the order b, c, a, so the sorted list cannot be mere insertion order.
  store.SetString("b", "text");
  store.SetFloat("c", 0.75f);
  store.SetInt("a", 5);
  const auto all = store.All();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].key, "a");
  EXPECT_EQ(all[0].type, PrefType::Int);
  EXPECT_EQ(all[0].intValue, 5);
  EXPECT_EQ(all[1].key, "b");
  EXPECT_EQ(all[1].type, PrefType::String);
  EXPECT_EQ(all[1].stringValue, "text");
  EXPECT_EQ(all[2].key, "c");
  EXPECT_EQ(all[2].type, PrefType::Float);
  EXPECT_EQ(all[2].floatValue, 0.75f);
}

// A transaction's changes show in reads at once, and come back together after a restart; a change
// that leaves the transaction's keys as they were still lasts.
TEST_P(PrefsStoreTest, TheChangesOfATransactionReadAtOnceAndLastTogether) {
  {
    auto store = OpenStore();
    store->SetInt("playerCoinCount", 100);
    store->BeginTransaction();
    store->SetInt("playerCoinCount", 40);
    store->BeginTransaction();
    store->SetString("lastPrize", "bomb");
    store->DeleteKey("missing");
    // Ends only the inner level. The changes before, inside and after it wait for the outer end
    // and form one commit.
    store->EndTransaction();
    EXPECT_EQ(store->GetString("lastPrize"), "bomb");
    store->SetFloat("SETTINGS_VOLUME_MUSIC", 0.25f);
    EXPECT_EQ(store->GetInt("playerCoinCount"), 40);
    store->EndTransaction();
    store->EndTransaction();  // one too many: ignored
    EXPECT_FALSE(store->LastWriteFailed());
    store->SetInt("playerSpinCount", 3);
    EXPECT_TRUE(store->Flush());
  }
  if (GetParam() == Backend::Memory) {
    // The first coin count is one commit, the transaction the second and playerSpinCount the
    // third.
    EXPECT_EQ(records_.size(), 3u);  // the transaction is one commit
  }
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->GetInt("playerCoinCount"), 40);
  EXPECT_EQ(reopened->GetString("lastPrize"), "bomb");
  EXPECT_EQ(reopened->GetFloat("SETTINGS_VOLUME_MUSIC"), 0.25f);
  EXPECT_EQ(reopened->GetInt("playerSpinCount"), 3);
  // Coins, prize, volume and spins; deleting "missing" added nothing.
  EXPECT_EQ(reopened->All().size(), 4u);
}

TEST_P(PrefsStoreTest, TheFacadeReachesTheInstalledStoreAndFallsBackToAFreshMemoryStore) {
  auto store = OpenStore();
  Prefs::Use(store.get());
  Prefs::SetInt("playerCoinCount", 30000);
  Prefs::SetString("playerId", "id");
  EXPECT_EQ(&Prefs::Store(), store.get());
  EXPECT_EQ(store->GetInt("playerCoinCount"), 30000);
  EXPECT_EQ(Prefs::GetString("playerId"), "id");
  Prefs::DeleteKey("playerId");
  EXPECT_FALSE(store->HasKey("playerId"));

  // Null puts an empty memory store behind the facade and leaves the entries of the previous store
  // as they were.
  Prefs::Use(nullptr);
  EXPECT_FALSE(Prefs::HasKey("playerCoinCount"));
  Prefs::SetFloat("SETTINGS_VOLUME_EFFECTS", 0.75f);
  EXPECT_EQ(Prefs::GetFloat("SETTINGS_VOLUME_EFFECTS"), 0.75f);
  EXPECT_FALSE(Prefs::Store().LastWriteFailed());
  // A second null starts afresh again: the volume set a moment ago is gone, while the saving store
  // still holds its 30000.
  Prefs::Use(nullptr);
  EXPECT_FALSE(Prefs::HasKey("SETTINGS_VOLUME_EFFECTS"));
  EXPECT_EQ(store->GetInt("playerCoinCount"), 30000);

  Prefs::Use(store.get());
  Prefs::DeleteAll();
  EXPECT_TRUE(store->All().empty());
  // Takes the local store out of the facade before it is destroyed at the end of the case.
  Prefs::Use(nullptr);
}

// Without the desktop store in the build, the same cases run on the memory backend alone.
std::vector<Backend> Backends() {
#ifdef PELLORAN_DESKTOP_STORE
  return {Backend::Desktop, Backend::Memory};
#else
  return {Backend::Memory};
#endif
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsStoreTest, ::testing::ValuesIn(Backends()),
                         [](const ::testing::TestParamInfo<Backend>& backend) {
                           // Becomes part of the test name, where googletest accepts only letters,
                           // digits and underscores.
                           return backend.param == Backend::Desktop ? "Desktop" : "Memory";
                         });

}  // namespace
}  // namespace pelloran::testing
