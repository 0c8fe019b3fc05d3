#pragma once
#include "menus/Curve.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/time/DateTime.h"
#include "platform/time/DateTimeFields.h"
#include "platform/ui/ScrollRect.h"

namespace pelloran {

// The promo scroll view of the main menu. At rest it walks down its four items
// by itself, pausing on each; a drag stops that, and letting go snaps the view
// to the nearest item before the walk goes on from there.
class PromoScroller : public Component, public Draggable {
  PELLORAN_COMPONENT(PromoScroller)
 public:
  enum class SnapDirection { Horizontal, Vertical };

  Ref<ScrollRect> scrollRect;
  SnapDirection direction = SnapDirection::Vertical;
  int itemCount = 0;
  // Snap progress to position progress.
  Curve curve;
  // Normalised positions per second.
  float speed = 1;

  // Earliest moment of the next automatic movement.
  DateTime dateTime;
  bool flagStartRotation = false;
  // The vertical position the walk drives; 1 is the top.
  float scrollValue = 1;
  // Stops left before the walk starts over: 3 on the top item, 0 on the bottom one.
  int scrollPosition = 3;

  bool snapping() const { return snap_.running; }

  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate(float stepSeconds) override;
  void LateUpdate(float frameSeconds) override;
  void OnDragBegin() override;
  void OnDragEnd() override;

 private:
  struct Snap {
    bool running = false;
    float start = 0;
    float end = 0;
    float duration = 0;
    float progress = 0;
    int target = 0;
  };

  void Rest();
  void RotationStep();
  bool CanSnap() const;
  float AxisPosition() const;
  void SetAxisPosition(float value);
  void FinishSnap(float value);

  Snap snap_;
};

}  // namespace pelloran

PELLORAN_ENUM_NAMES(pelloran::PromoScroller::SnapDirection, "Horizontal", "Vertical");
