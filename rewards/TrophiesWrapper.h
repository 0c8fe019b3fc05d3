#pragma once
#include <map>
#include <string>
#include <vector>

#include "account/StorageKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "rewards/TrophyCardItem.h"

namespace pelloran {

// The trophy collection: the popup "Trophies" of the popup canvas, whose
// "ScrollPanel/ContentTrophies" holds one card per trophy. Trophies are won
// only from the lucky box, at random among those in reach and not yet won.
class TrophiesWrapper : public Component {
  PELLORAN_COMPONENT(TrophiesWrapper)
 public:
  static constexpr const char* kPopupName = "Trophies";
  static constexpr const char* kCardsPath = "ScrollPanel/ContentTrophies";
  static constexpr const char* kSpritePrefix = "Sprites/Trophies/lc";

  struct Statics {
    std::map<int, Ref<TrophyCardItem>> TrophyStateDictionary;
    std::string trophiesDataStoragePrefix = StorageKeys::kTrophyUnlockedPrefix;
    void Visit(FieldVisitor& v);
  };
  // Defined after the class: a nested struct's initialisers are usable only there.
  static Statics statics;

  static void OpenPopup();
  static void ClosePopup();
  void CloseClick();
  // Redraws every registered card, so new levels and won trophies show.
  static void ReInit();
  // First run: every card's trophy not won.
  static void SetInitialState();
  // Wins a random trophy in reach and not yet won: its id, or -1 when there is none.
  static int GenerateTrophyReward();

  // A card that has started; false (logged) when another live card holds its id.
  static bool Register(TrophyCardItem& card);
  // The cards of the collection in child order, one per id, whether or not they have started.
  static std::vector<TrophyCardItem*> Cards();
  static std::string StorageKey(int trophyId);
  static std::string SpritePath(int trophyId);
};

inline TrophiesWrapper::Statics TrophiesWrapper::statics{};

}  // namespace pelloran
