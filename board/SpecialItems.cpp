// The special-item slots of the board: the stored count of each game fills them,
// and a full set opens the lucky box and empties the slots ten seconds later.
#include <algorithm>

#include "account/StorageKeys.h"
#include "board/GameWrapper.h"
#include "board/SkipMissing.h"
#include "missions/MissionPopupWrapper.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Animator.h"
#include "rewards/LuckyBox.h"

namespace pelloran {

namespace {
constexpr double kEmptySlotsAfterSeconds = 10.0;
// Slots 1 to 3 are on every board; 4 and 5 only where the game uses them.
constexpr int kAlwaysShownSlots = 3;
constexpr int kMaxSlots = 5;

// A damaged store's negative count counts as none collected, so the next item fills slot 1.
int StoredCount() { return std::max(0, Prefs::GetInt(GameWrapper::GetSpecialItemPrefsKey(), 0)); }

Ref<Image>& Slot(int k) {
  auto& s = GameWrapper::statics;
  Ref<Image>* slots[] = {&s.specialItem1Static, &s.specialItem2Static, &s.specialItem3Static, &s.specialItem4Static,
                         &s.specialItem5Static};
  return *slots[k - 1];
}

// A slot that fills pops in.
void ShowSlot(Image& slot, bool full) {
  const auto& s = GameWrapper::statics;
  const SpriteRef& picture = full ? s.boxItemSpecialStatic : s.spcecialItemClosedStatic;
  const bool fills = full && slot.sprite != picture;
  slot.sprite = picture;
  if (Animator* pop = slot.gameObject().GetComponent<Animator>(); pop && fills) pop->SetTrigger("goFill");
}
}  // namespace

std::string GameWrapper::GetSpecialItemPrefsKey() { return StorageKeys::GameSpecialWinCount(statics.GameIdStatic); }

// Slots 1..filled of those in use show the item, the others the empty picture.
void GameWrapper::ShowSpecialItems(int filled) {
  const int inUse = statics.specialItemCountStatic;
  for (int k = 1; k <= kMaxSlots; ++k) {
    if (k > kAlwaysShownSlots && k > inUse) continue;
    const bool full = k <= inUse && k <= filled;
    SkipMissing("a special-item slot", [&] { ShowSlot(*Slot(k), full); });
  }
}

void GameWrapper::InitializeSpecialItems() {
  const int stored = StoredCount();
  ShowSpecialItems(stored);
  if (stored < statics.specialItemCountStatic) return;
  Prefs::SetInt(GetSpecialItemPrefsKey(), 0);
  LuckyBox::ShowPopup();
  statics.delaySpecial = Time::Now().AddSeconds(kEmptySlotsAfterSeconds);
  statics.resetSpecialItem = true;
}

void GameWrapper::ActivateSpecialItemWin() {
  Prefs::SetInt(GetSpecialItemPrefsKey(), StoredCount() + 1);
  InitializeSpecialItems();
  MissionPopupWrapper::ProcessCounter(1, MissionPopupWrapper::MissionType::CollectSpecialItem);
}

// The full set's display ends: the slots show what has been collected since
// (nothing, unless an item came within the ten seconds) on the board now showing.
void GameWrapper::ResetSpecialItems() { ShowSpecialItems(StoredCount()); }

void GameWrapper::SpecialItemStep() {
  if (!statics.resetSpecialItem || !(statics.delaySpecial < Time::Now())) return;
  statics.resetSpecialItem = false;
  ResetSpecialItems();
}

}  // namespace pelloran
