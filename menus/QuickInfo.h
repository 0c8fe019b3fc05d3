#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The small notice that tells the player why a tap did nothing: a trophy or a
// game that needs a higher level, or a weapon that is not ready. It shows one
// of its three message groups, with the level filled in, until it is tapped.
class QuickInfo : public Component, public Tappable {
  PELLORAN_COMPONENT(QuickInfo)
 public:
  static constexpr const char* kPopupName = "QuickInfo";
  enum class QuickInfoType { Trophies, Weapon, GameLocked };

  struct Statics {
    Ref<GameObject> trophiesGroupStatic;
    Ref<GameObject> weaponGroupStatic;
    Ref<GameObject> gamesLockGroupStatic;
    Ref<GameObject> trophiesLevelStatic;
    Ref<GameObject> gamesLockLevelStatic;
    void Visit(FieldVisitor& v);
  };
  static inline Statics statics;

  // The three message groups, and the objects whose text label shows the level.
  Ref<GameObject> trophiesGroup;
  Ref<GameObject> weaponGroup;
  Ref<GameObject> gamesLockGroup;
  Ref<GameObject> trophiesLevel;
  Ref<GameObject> gamesLockLevel;

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnTap() override { ClosePopup(); }

  static void ShowTrophiesUnlocked(int level);
  static void ShowWeaponUnFired();
  static void ShowGameLocked(int level);
  static void ClosePopup();

 private:
  static void Init(QuickInfoType type, int param);
  static GameObject* OpenPopup();
};

}  // namespace pelloran

PELLORAN_ENUM_NAMES(pelloran::QuickInfo::QuickInfoType, "Trophies", "Weapon", "GameLocked");
