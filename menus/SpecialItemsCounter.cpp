#include "menus/SpecialItemsCounter.h"

#include <algorithm>
#include <string>

#include "board/GameWrapper.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Text.h"

namespace pelloran {

void SpecialItemsCounter::VisitFields(FieldVisitor& v) {
  v.Observe("collected", collected_);
  v.Observe("setSize", setSize_);
}

void SpecialItemsCounter::Refresh() {
  const int setSize = std::max(0, GameWrapper::statics.specialItemCountStatic);
  const int collected = std::clamp(Prefs::GetInt(GameWrapper::GetSpecialItemPrefsKey(), 0), 0, setSize);
  if (collected == collected_ && setSize == setSize_) return;
  auto* text = gameObject().GetComponent<Text>();
  if (!text) return;
  text->text = std::to_string(collected) + "/" + std::to_string(setSize);
  collected_ = collected;
  setSize_ = setSize;
}

PELLORAN_REGISTER_COMPONENT(SpecialItemsCounter)

}  // namespace pelloran
