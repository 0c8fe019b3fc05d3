#include "rewards/DailyBonus.h"

#include "account/StatusGold.h"
#include "menus/Popups.h"
#include "platform/core/ClassState.h"
#include "platform/core/Handlers.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/time/IsoDate.h"
#include "platform/time/Time.h"

namespace pelloran {

void DailyBonus::Statics::Visit(FieldVisitor& v) {
  v.Field("labelAmountStatic", labelAmountStatic);
  v.Field("DAILY_BONUS_LAST_DATE", DAILY_BONUS_LAST_DATE);
}

void DailyBonus::VisitFields(FieldVisitor& v) { v.Field("labelAmount", labelAmount); }

// InitializeDailyBonus is static and has no instance, so it reaches the label through this shared
// copy; while the copy is empty the text is skipped and the coins are still credited.
void DailyBonus::Awake() { statics.labelAmountStatic = labelAmount; }

// The day and its coins are one commit: a kill leaves the bonus given whole, or still due.
void DailyBonus::InitializeDailyBonus() {
  const std::string stored = Prefs::GetString(statics.DAILY_BONUS_LAST_DATE, "");
  // A damaged date is due, so the value heals itself at once; a day later than today (the clock
  // was set back) waits until the local date passes it.
  if (!stored.empty() && !ParseIsoDay(stored))
    Log::Warning("stored " + statics.DAILY_BONUS_LAST_DATE + " " + Log::Quoted(stored) +
                 " is not a date; taken as due");
  if (!IsNewDayDue(stored, Time::Now())) return;
  OpenPopup();
  const Prefs::Transaction bonus;
  Prefs::SetString(statics.DAILY_BONUS_LAST_DATE, IsoDayText(Time::Now()));
  const int coins = LevelScaled(kBonusCoins);
  if (statics.labelAmountStatic) statics.labelAmountStatic->text = FormatNumber(coins);
  StatusGold::SetCointVaueRelative(coins, Time::Now(), false, false);
}

void DailyBonus::SetInitialState() { Prefs::SetString(statics.DAILY_BONUS_LAST_DATE, ""); }

void DailyBonus::OpenPopup() { Popups::Open(kPopupName); }

void DailyBonus::ClosePopup() { Popups::Close(kPopupName); }

PELLORAN_REGISTER_COMPONENT(DailyBonus)
PELLORAN_CLASS_STATE(DailyBonus)
PELLORAN_STATIC_TAP_HANDLER(DailyBonus, ClosePopup)

}  // namespace pelloran
