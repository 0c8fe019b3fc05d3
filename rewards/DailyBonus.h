#pragma once
#include <optional>
#include <string>

#include "account/StorageKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Text.h"

namespace pelloran {

// The daily coin bonus: the first load of the player data on each later local
// day credits a level-scaled amount at once and shows it in the popup
// "DailyBonus", which is only a notice.
class DailyBonus : public Component {
  PELLORAN_COMPONENT(DailyBonus)
 public:
  static constexpr const char* kPopupName = "DailyBonus";
  static constexpr double kBonusCoins = 10000.0;

  struct Statics {
    Ref<Text> labelAmountStatic;
    std::string DAILY_BONUS_LAST_DATE = StorageKeys::kDailyBonusLastDate;
    void Visit(FieldVisitor& v);
  };
  // Defined after the class: a nested struct's initialisers are usable only there.
  static Statics statics;

  Ref<Text> labelAmount;

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;

  // Gives the bonus when the stored day is empty or earlier than today.
  static void InitializeDailyBonus();
  // First run: no bonus given yet.
  static void SetInitialState();
  static void OpenPopup();
  static void ClosePopup();
};

inline DailyBonus::Statics DailyBonus::statics{};

}  // namespace pelloran
