#include "boosters/ProgressArea.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <stdexcept>
#include <tuple>

#include "board/GameWrapper.h"
#include "platform/core/ClassState.h"
#include "platform/core/CopiedFields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/numeric/Decimal.h"
#include "platform/store/PrefsStore.h"

namespace pelloran {

namespace {
#define COPIED(field, copy) PELLORAN_COPIED_FIELD(ProgressArea, field, copy, Start)
constexpr CopiedFieldTable kFields(COPIED(progressNav1, progressNav1Static), COPIED(progressNav2, progressNav2Static),
                                   COPIED(progressNav3, progressNav3Static),
                                   COPIED(progress1Count, progress1StaticCount),
                                   COPIED(progress2Count, progress2StaticCount),
                                   COPIED(progress3Count, progress3StaticCount));
#undef COPIED

struct Row {
  GameObject* nav;
  int size;
};

std::array<Row, ProgressArea::kRows> Rows() {
  const auto& s = ProgressArea::statics;
  return {Row{s.progressNav1Static.get(), s.progress1StaticCount},
          Row{s.progressNav2Static.get(), s.progress2StaticCount},
          Row{s.progressNav3Static.get(), s.progress3StaticCount}};
}

// The lit lamp of a slot is the slot's first child.
GameObject* LitLamp(const GameObject& row, size_t slot) {
  GameObject* holder = row.GetChild(slot);
  return holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
}

void LightRow(const GameObject& row, int lamps) {
  for (size_t slot = 0; slot < row.childCount(); ++slot)
    if (GameObject* lamp = LitLamp(row, slot)) lamp->SetActive(static_cast<int>(slot) < lamps);
}
}  // namespace

void ProgressArea::Statics::Visit(FieldVisitor& v) {
  kFields.VisitCopies(v, *this);
  v.Field("PROGRESS_COUNTER_KEY", PROGRESS_COUNTER_KEY);
  v.Field("needReset", needReset);
  v.Field("delay", delay);
}

void ProgressArea::VisitFields(FieldVisitor& v) {
  kFields.VisitFields(v, *this);
  v.Observe("counter", Prefs::GetInt(statics.PROGRESS_COUNTER_KEY));
  v.Observe("needReset", statics.needReset);
}

// The first redraw waits for the first fixed step, when the whole board has started: a
// completion at start then counts its special item on this board, whatever the start order.
void ProgressArea::Start() {
  kFields.Copy(*this, statics, CopyWhen::Start);
  if (!GameWrapper::statics.EnableProgressAreaStatic) return;
  statics.needReset = true;
  statics.delay = Time::Now();
}

void ProgressArea::IncreaseCounter() {
  const int count = Prefs::GetInt(statics.PROGRESS_COUNTER_KEY);
  if (count < INT_MAX) Prefs::SetInt(statics.PROGRESS_COUNTER_KEY, count + 1);
  DisplayProgress();
}

void ProgressArea::ResetCounter() { Prefs::SetInt(statics.PROGRESS_COUNTER_KEY, 0); }

namespace {
int DecimalLamps(int count, int rowSize, int slots) {
  try {
    const long long lamps = (Decimal(count) / (Decimal(rowSize) / Decimal(slots))).TruncateToInt64();
    return static_cast<int>(std::clamp<long long>(lamps, 0, slots));
  } catch (const std::exception& error) {
    Log::Warning(std::string("progress area: a row lights nothing: ") + error.what());
    return 0;
  }
}
}  // namespace

// Every opening redraws the rows, and the exact decimal division costs far more than the rest of
// an opening: each count of a row's size and lamps is worked out once (a pure function of them).
int ProgressArea::LampsToLight(int count, int rowSize, int slots) {
  if (count < 1 || rowSize < 1 || slots < 1) return 0;
  static std::map<std::tuple<int, int, int>, int> known;
  const auto key = std::tuple(count, rowSize, slots);
  if (const auto found = known.find(key); found != known.end()) return found->second;
  return known[key] = DecimalLamps(count, rowSize, slots);
}

void ProgressArea::DisplayProgress() {
  const long long counter = Prefs::GetInt(statics.PROGRESS_COUNTER_KEY);
  long long before = 0;
  for (const Row& row : Rows()) {
    const long long inRow = std::clamp<long long>(counter - before, 0, std::max(row.size, 0));
    before += std::max(row.size, 0);
    if (!row.nav) continue;
    LightRow(*row.nav, LampsToLight(static_cast<int>(inRow), row.size, static_cast<int>(row.nav->childCount())));
  }
  // Rows that hold no openings at all never complete.
  if (before == 0 || counter < before) return;
  ResetCounter();
  statics.needReset = true;
  statics.delay = Time::Now().AddSeconds(kRedrawDelaySeconds);
  GameWrapper::ActivateSpecialItemWin();
}

void ProgressArea::RedrawWhenDue() {
  if (!statics.needReset || !(statics.delay < Time::Now())) return;
  statics.needReset = false;
  DisplayProgress();
}

PELLORAN_REGISTER_COMPONENT(ProgressArea)
PELLORAN_CLASS_STATE(ProgressArea)

}  // namespace pelloran
