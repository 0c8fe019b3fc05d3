#pragma once
#include "platform/core/Math.h"

namespace pelloran {

class ScrollRect;
class Slider;

// What the UI components drive in the rectangles of other objects: a scroll
// view's content stands where its normalised position says, a slider's fill
// reaches its value. Applied to every active object before each frame is drawn,
// so that what is drawn and what a finger hits agree.
void ApplyUiLayout();
void PlaceScrollContent(const ScrollRect& scroll);
void PlaceSliderFill(const Slider& slider);

// The change of normalised position when the content moves by this many units
// of its parent (the viewport); axes that do not scroll or have nothing to scroll stay.
Vec2 ScrollDeltaToNormalized(const ScrollRect& scroll, Vec2 contentDelta);

// The slider's value at a canvas point along its fill area (the fill's parent).
float SliderValueAt(const Slider& slider, Vec2 canvasPoint);

}  // namespace pelloran
