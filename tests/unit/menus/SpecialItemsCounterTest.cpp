/*
 * Puts a SpecialItemsCounter beside a Text and checks the caption it writes from the stored count
 * and the size of the set. A second stored value, written while the component is running, shows
 * that the caption follows later changes.
 */
#include <gtest/gtest.h>

#include "board/GameWrapper.h"
#include "menus/SpecialItemsCounter.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A count as stored, and the caption expected for it in a set of three.
struct Stored {
  int value;
  const char* shown;
};
void PrintTo(const Stored& s, std::ostream* out) { *out << "stored " << s.value; }

// A set of three: the count is clamped to what the slots can hold.
class SpecialItemsCounterShows : public EngineFixture, public ::testing::WithParamInterface<Stored> {};

TEST_P(SpecialItemsCounterShows, TheCollectedCountOutOfTheSet) {
  // The set size gives the second number and the upper limit: a stored 9 shows "3/3" and a stored
  // -4 shows "0/3".
  GameWrapper::statics.specialItemCountStatic = 3;
  Prefs::SetInt(GameWrapper::GetSpecialItemPrefsKey(), GetParam().value);
  GameObject* caption = Engine::Get().CreateObject("Counter");
  auto* text = caption->AddComponent<Text>();
  caption->AddComponent<SpecialItemsCounter>();
  Advance(kFrame);
  EXPECT_EQ(text->text, GetParam().shown);

  // Nothing notifies the component here; a frame alone must be enough for it to pick up the new
  // value.
  Prefs::SetInt(GameWrapper::GetSpecialItemPrefsKey(), 1);
  Advance(kFrame);
  EXPECT_EQ(text->text, "1/3") << "the caption did not follow a collected item";
}

INSTANTIATE_TEST_SUITE_P(Counts, SpecialItemsCounterShows,
                         ::testing::Values(Stored{0, "0/3"}, Stored{2, "2/3"}, Stored{3, "3/3"}, Stored{9, "3/3"},
                                           Stored{-4, "0/3"}));

}  // namespace
}  // namespace pelloran::testing
