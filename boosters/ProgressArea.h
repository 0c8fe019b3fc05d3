#pragma once
#include <string>

#include "account/StorageKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/time/DateTimeFields.h"
#include "platform/time/Time.h"

namespace pelloran {

// The progress area beside some boards: three rows of lamps that light up with
// box openings, counted in one stored counter shared by every game. When all
// three rows are full, the counter starts again and the player gets a special
// item in the current game.
class ProgressArea : public Component {
  PELLORAN_COMPONENT(ProgressArea)
 public:
  static constexpr double kRedrawDelaySeconds = 10.0;
  static constexpr int kRows = 3;

  // Scene-set fields, in order: each child of a row is a lamp slot whose first
  // child is the lit lamp; the counts are the openings that fill each row.
  Ref<GameObject> progressNav1;
  Ref<GameObject> progressNav2;
  Ref<GameObject> progressNav3;
  int progress1Count = 100;
  int progress2Count = 100;
  int progress3Count = 100;

  struct Statics {
    Ref<GameObject> progressNav1Static;
    Ref<GameObject> progressNav2Static;
    Ref<GameObject> progressNav3Static;
    int progress1StaticCount = 0;
    int progress2StaticCount = 0;
    int progress3StaticCount = 0;
    std::string PROGRESS_COUNTER_KEY = StorageKeys::kProgressAreaCounter;
    bool needReset = false;
    DateTime delay = DateTime::MinValue();
    void Visit(FieldVisitor& v);
  };
  // Defined after the class: a nested struct's initialisers are usable only there.
  static Statics statics;

  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate(float) override { RedrawWhenDue(); }

  static void IncreaseCounter();
  static void DisplayProgress();
  static void ResetCounter();
  // The delayed redraw after a completion.
  static void RedrawWhenDue();

  // How many lamps of a row of `slots` lamp slots light for `count` openings of
  // its `rowSize`, as count / (rowSize / slots) in decimal arithmetic, truncated.
  // A row without slots, or an arithmetic error, lights nothing; never more than
  // `slots`.
  static int LampsToLight(int count, int rowSize, int slots);
};

inline ProgressArea::Statics ProgressArea::statics{};

}  // namespace pelloran
