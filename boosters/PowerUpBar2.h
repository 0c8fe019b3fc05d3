#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/time/DateTimeFields.h"
#include "platform/time/Time.h"
#include "platform/ui/Slider.h"

namespace pelloran {

// The second power-up bar beside some boards: a slider that grows by one per
// paid spin and loses some whenever the board pays a prize. When it is full the
// hero leaps about the board a tenth of a second later, opening boxes, and the
// slider empties.
class PowerUpBar2 : public Component {
  PELLORAN_COMPONENT(PowerUpBar2)
 public:
  static constexpr double kFireDelaySeconds = 0.1;

  // Scene-set fields, in order.
  Ref<Slider> slider;
  int powerUpActivate = 20;
  int powerUpReduce = 3;

  struct Statics {
    Ref<Slider> sliderStatic;
    int powerUpActivateStatic = 0;
    int powerUpReduceStatic = 0;
    // May fall below 0 after prizes; the slider shows it clamped to its range.
    int powerUpCount = 0;
    bool activatePowerUp = false;
    DateTime delay = DateTime::MinValue();
    void Visit(FieldVisitor& v);
  };
  // Defined after the class: a nested struct's initialisers are usable only there.
  static Statics statics;

  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void Update(float) override { FirePowerUpWhenDue(); }

  static void IncreaseCounter();
  static void DecreaseCounter();
  static void DisplayProgress();
  // Once the tenth of a second after filling has passed: empties and starts the leaps.
  static void FirePowerUpWhenDue();

 private:
  // The slider's maximum; the copied setting while no slider is there.
  static int Maximum();
};

inline PowerUpBar2::Statics PowerUpBar2::statics{};

}  // namespace pelloran
