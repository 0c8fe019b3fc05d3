/*
 * Moves a scroll view in two ways that hand over to each other. FixedUpdate walks it downwards in
 * small steps once the rest time in dateTime has passed, while LateUpdate plays the snap that
 * OnDragEnd prepares. A drag switches both off, and after it the walk resumes only when FinishSnap
 * calls Rest. scrollValue and scrollPosition are the walk's state, so FinishSnap must set them to
 * match where the snap ended.
 */
#include "menus/PromoScroller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/random/RoundHalfEven.h"
#include "platform/time/Time.h"

namespace pelloran {
namespace {

constexpr double kRestSeconds = 4;
constexpr float kRotationStep = 0.01f;
// The walk always stops on thirds: four items, whatever itemCount says.
constexpr int kTopStop = 3;
constexpr float kStopSpacing = -0.333f;

}  // namespace

void PromoScroller::VisitFields(FieldVisitor& v) {
  v.Field("scrollRect", scrollRect);
  v.Field("direction", direction);
  v.Field("itemCount", itemCount);
  v.Field("curve", curve);
  v.Field("speed", speed);
  v.Observe("dateTime", dateTime);
  v.Observe("flagStartRotation", flagStartRotation);
  v.Observe("scrollValue", scrollValue);
  v.Observe("scrollPosition", scrollPosition);
  v.Observe("snapping", snap_.running);
}

void PromoScroller::Start() {
  Rest();
  scrollValue = 1;
  scrollPosition = kTopStop;
}

void PromoScroller::Rest() {
  flagStartRotation = true;
  dateTime = Time::Now().AddSeconds(kRestSeconds);
}

void PromoScroller::FixedUpdate(float) {
  if (flagStartRotation && dateTime < Time::Now() && scrollRect) RotationStep();
}

void PromoScroller::RotationStep() {
  scrollValue -= kRotationStep;
  scrollRect->SetVerticalNormalizedPosition(scrollValue);
  // The stops lie at 0.667, 0.334 and 0.001 for scrollPosition 3, 2 and 1. From the top at 1,
  // steps of 0.01 pass the first stop at about 0.66, after 34 steps.
  const float threshold = 1.0f + static_cast<float>(4 - scrollPosition) * kStopSpacing;
  if (scrollValue > threshold) return;
  dateTime = Time::Now().AddSeconds(kRestSeconds);
  if (--scrollPosition <= 0) {
    // Resting on the bottom item: the next step jumps back to the top and walks on.
    scrollValue = 1;
    scrollPosition = kTopStop;
  }
}

void PromoScroller::OnDragBegin() {
  flagStartRotation = false;
  snap_.running = false;
}

void PromoScroller::OnDragEnd() {
  if (!CanSnap()) return;
  const float start = AxisPosition();
  const float step = 1.0f / static_cast<float>(itemCount - 1);
  // With four items the step is 1/3: letting go at 0.6 gives 1.8, rounded to target 2, so the snap
  // ends at 0.667. Targets count up from 0 at the bottom, as scrollPosition does.
  const int target = static_cast<int>(RoundHalfEven(start / step));
  const float end = step * static_cast<float>(target);
  // Without a speed the view jumps onto the item.
  const float duration = speed == 0 ? 0 : std::fabs((end - start) / speed);
  snap_ = {true, start, end, duration, 0, target};
}

bool PromoScroller::CanSnap() const {
  if (!scrollRect) {
    Log::Error("Scroll Rect can not be null");
    return false;
  }
  if (itemCount == 0) {
    Log::Error("Item count can not be zero");
    return false;
  }
  // A single item would make the step in OnDragEnd divide by zero.
  if (itemCount < 2) {
    Log::Error("Item count must be at least 2 to snap");
    return false;
  }
  return true;
}

void PromoScroller::LateUpdate(float frameSeconds) {
  if (!snap_.running || !scrollRect) return;
  // A zero duration, from a zero speed or a view already on its item, finishes in this frame
  // instead of dividing by zero.
  snap_.progress = snap_.duration > 0 ? std::min(1.0f, snap_.progress + frameSeconds / snap_.duration) : 1.0f;
  const float eased = std::clamp(curve.Evaluate(snap_.progress), 0.0f, 1.0f);
  const float value = snap_.start + (snap_.end - snap_.start) * eased;
  SetAxisPosition(value);
  if (snap_.progress >= 1) FinishSnap(value);
}

void PromoScroller::FinishSnap(float value) {
  snap_.running = false;
  Rest();
  // The walk continues from the position just written, so its next step does not jump.
  scrollValue = value;
  scrollPosition = snap_.target;
  // On the bottom item the walk would never reach another stop; rest there as the walk does.
  if (scrollPosition <= 0) {
    scrollValue = 1;
    scrollPosition = kTopStop;
  }
}

float PromoScroller::AxisPosition() const {
  return direction == SnapDirection::Horizontal ? scrollRect->horizontalNormalizedPosition()
                                                : scrollRect->verticalNormalizedPosition();
}

void PromoScroller::SetAxisPosition(float value) {
  if (direction == SnapDirection::Horizontal)
    scrollRect->SetHorizontalNormalizedPosition(value);
  else
    scrollRect->SetVerticalNormalizedPosition(value);
}

PELLORAN_REGISTER_COMPONENT(PromoScroller)

}  // namespace pelloran
