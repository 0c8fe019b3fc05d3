/*
 * Shows the stored item count against the set size, rewriting the text only when either number
 * changes.
 */
#include "menus/SpecialItemsCounter.h"

#include <algorithm>
#include <string>

#include "board/GameWrapper.h"
#include "menus/OwnText.h"
#include "platform/store/PrefsStore.h"

namespace pelloran {

void SpecialItemsCounter::VisitFields(FieldVisitor& v) {
  v.Observe("collected", shown_.collected);
  v.Observe("setSize", shown_.setSize);
}

// Read after every frame: the key of the game's count is made once per game.
const PrefKey& SpecialItemsCounter::CountKey() {
  const int game = GameWrapper::statics.GameIdStatic;
  // The empty optional forces the first build, even for game 0, which countKeyGame_ already holds.
  if (!countKey_ || countKeyGame_ != game) {
    countKey_.emplace(GameWrapper::GetSpecialItemPrefsKey());
    countKeyGame_ = game;
  }
  return *countKey_;
}

void SpecialItemsCounter::Refresh() {
  // The floor of 0 keeps the clamp's bounds in order; a stored 5 with a set of 3 shows "3/3".
  const int setSize = std::max(0, GameWrapper::statics.specialItemCountStatic);
  const int collected = std::clamp(Prefs::GetInt(CountKey(), 0), 0, setSize);
  ShowOnOwnText(gameObject(), shown_, Count{collected, setSize},
                [](Count c) { return std::to_string(c.collected) + "/" + std::to_string(c.setSize); });
}

PELLORAN_REGISTER_COMPONENT(SpecialItemsCounter)

}  // namespace pelloran
