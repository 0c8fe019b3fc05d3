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

void SpecialItemsCounter::Refresh() {
  const int setSize = std::max(0, GameWrapper::statics.specialItemCountStatic);
  const int collected = std::clamp(Prefs::GetInt(GameWrapper::GetSpecialItemPrefsKey(), 0), 0, setSize);
  ShowOnOwnText(gameObject(), shown_, Count{collected, setSize},
                [](Count c) { return std::to_string(c.collected) + "/" + std::to_string(c.setSize); });
}

PELLORAN_REGISTER_COMPONENT(SpecialItemsCounter)

}  // namespace pelloran
