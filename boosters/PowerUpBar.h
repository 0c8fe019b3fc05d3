#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace pelloran {

// The first power-up bar beside some boards: a horizontal fill that grows by one
// step per paid spin. The paid spin after the bar is full empties it, starts the
// hero's run along the board and makes the bar's head pulse.
class PowerUpBar : public Component {
  PELLORAN_COMPONENT(PowerUpBar)
 public:
  static constexpr float kFullWidth = 250.0f;
  static constexpr float kFillHeight = 22.66f;

  // Scene-set fields, in order.
  Ref<GameObject> progressBar;
  int progressBarTrashold = 100;
  Ref<Image> powerUpHead;

  struct Statics {
    Ref<GameObject> progressBarStatic;
    int progressBarTrasholdStatic = 100;
    int progressBarCount = 0;
    Ref<Image> powerUpHeadStatic;
    bool animateHead = false;
    bool animateHeadPhaseTwo = false;
    float animateHeadScale = 1.0f;
    void Visit(FieldVisitor& v);
  };
  // Defined after the class: a nested struct's initialisers are usable only there.
  static Statics statics;

  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate(float) override { PulseHead(); }

  static void IncreaseProgressBarCount();
  // The fill's width follows the count; a threshold of 0 or below shows an empty bar.
  static void DisplayProgressBar();
  static void ActivatePowerUp();
  // One fixed step of the head's pulse.
  static void PulseHead();
};

inline PowerUpBar::Statics PowerUpBar::statics{};

}  // namespace pelloran
