/*
 * Draws one trophy card and answers for its state. Two conditions are kept apart: InReach compares
 * the player's level with unlockLevel and decides the lock marks, while TrophyIsUnlocked reads the
 * stored win and decides how strongly the picture shows. Start registers and draws the card, and
 * TrophiesWrapper calls InitItem again to redraw it.
 */
#include "rewards/TrophyCardItem.h"

#include <string>

#include "account/StatusGold.h"
#include "menus/QuickInfo.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "rewards/TrophiesWrapper.h"

namespace pelloran {
namespace {

// These follow the order of the card's children; if a child is moved, its index here must move
// with it.
constexpr size_t kPictureChild = 0;
constexpr size_t kLockMarkChild = 1;
constexpr size_t kLevelPlateChild = 2;
constexpr size_t kLockIconChild = 3;
constexpr size_t kTitleChild = 4;

// A null at either step gives null, and the setters below skip it, so a card lacking a child still
// draws the rest.
template <class T>
T* ComponentOfChild(GameObject* parent, size_t index) {
  GameObject* child = parent ? parent->GetChild(index) : nullptr;
  return child ? child->GetComponent<T>() : nullptr;
}

void SetLabel(Text* label, const std::string& text) {
  if (label) label->text = text;
}

void SetAlpha(Image* image, float alpha) {
  if (image) image->color.a = alpha;
}

void Deactivate(GameObject* object) {
  if (object) object->SetActive(false);
}

}  // namespace

void TrophyCardItem::VisitFields(FieldVisitor& v) {
  v.Field("trophyId", trophyId);
  v.Observe("lootCard", lootCard);
  v.Observe("lockIcon", lockIcon);
  v.Field("unlockLevel", unlockLevel);
  v.Observe("inReach", InReach());
  v.Observe("unlocked", TrophyIsUnlocked());
}

void TrophyCardItem::Start() {
  if (TrophiesWrapper::Register(*this)) InitItem();
}

void TrophyCardItem::InitItem() {
  GameObject* card = &gameObject();
  lootCard = ComponentOfChild<Image>(card, kPictureChild);
  if (lootCard) lootCard->sprite.path = Sprites::Load(TrophiesWrapper::SpritePath(trophyId));
  SetLabel(ComponentOfChild<Text>(card->GetChild(kLevelPlateChild), 0), std::to_string(unlockLevel));
  SetLabel(ComponentOfChild<Text>(card, kTitleChild), "Trophy " + std::to_string(trophyId));
  lockIcon = ComponentOfChild<Image>(card, kLockIconChild);
  SetAlpha(lockIcon.get(), 1.0f);
  // With unlockLevel 5 and a player at level 7, a trophy not yet won shows at 0.3 without lock
  // marks.
  SetAlpha(lootCard.get(), TrophyIsUnlocked() ? 1.0f : kAlphaNotWon);
  if (InReach()) HideLockMarks();
}

// Once hidden the marks stay hidden for the run: a card never locks again.
void TrophyCardItem::HideLockMarks() {
  Deactivate(gameObject().GetChild(kLockIconChild));
  Deactivate(gameObject().GetChild(kLockMarkChild));
  Deactivate(gameObject().GetChild(kLevelPlateChild));
}

void TrophyCardItem::OnTap() {
  if (!InReach()) QuickInfo::ShowTrophiesUnlocked(unlockLevel);
}

bool TrophyCardItem::InReach() const { return StatusGold::GetPlayerLevel() >= unlockLevel; }

// A missing entry reads as 0 and so as not won; only 1 counts.
bool TrophyCardItem::TrophyIsUnlocked() const { return Prefs::GetInt(TrophiesWrapper::StorageKey(trophyId), 0) == 1; }

// Changes the store only; the picture keeps its alpha until InitItem runs again.
void TrophyCardItem::UnlockTrophy() { Prefs::SetInt(TrophiesWrapper::StorageKey(trophyId), 1); }

void TrophyCardItem::SetInitialLockedValue() { Prefs::SetInt(TrophiesWrapper::StorageKey(trophyId), 0); }

PELLORAN_REGISTER_COMPONENT(TrophyCardItem)

}  // namespace pelloran
