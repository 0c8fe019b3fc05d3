#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace pelloran {

// One card of the trophy collection. The level-up popup reads its id and
// unlock level to show a trophy that becomes winnable at a new level.
// Children by index: 0 the trophy picture, 1 a lock mark, 2 the level plate
// (its child 0 the level label), 3 the lock icon, 4 the title label.
class TrophyCardItem : public Component, public Tappable {
  PELLORAN_COMPONENT(TrophyCardItem)
 public:
  static constexpr float kAlphaNotWon = 0.3f;

  int trophyId = 1;
  Ref<Image> lootCard;
  Ref<Image> lockIcon;
  int unlockLevel = 1;

  void VisitFields(FieldVisitor& v) override;
  // Registers the card with the collection, then draws it.
  void Start() override;
  // A card out of reach tells the player the level it needs.
  void OnTap() override;

  void InitItem();
  bool InReach() const;
  bool TrophyIsUnlocked() const;
  void UnlockTrophy();
  void SetInitialLockedValue();

 private:
  void HideLockMarks();
};

}  // namespace pelloran
