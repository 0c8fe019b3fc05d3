#pragma once
#include "platform/core/Math.h"

namespace pelloran {

// The rectangle of every object, in layout units of the 1080 x 1920 canvas.
// Y grows downwards; anchors and pivot run from (0, 0) top-left to (1, 1)
// bottom-right of the parent's rectangle. With anchorMin == anchorMax the size is
// sizeDelta; apart, the rectangle stretches between the anchors plus sizeDelta.
// Euler angles are those of a world whose y grows upwards: a growing z turns the
// rectangle anticlockwise on screen, a falling z clockwise.
struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  Vec3 localScale{1, 1, 1};
  Vec3 localEulerAngles{};

  // Size of this rectangle inside a parent of the given size.
  Vec2 Size(Vec2 parentSize) const {
    return {(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
  }

  // Maps this rectangle's local space (0..w, 0..h) into the parent's local space.
  Affine LocalToParent(Vec2 parentSize) const {
    const Vec2 size = Size(parentSize);
    const float ax0 = anchorMin.x * parentSize.x, ax1 = anchorMax.x * parentSize.x;
    const float ay0 = anchorMin.y * parentSize.y, ay1 = anchorMax.y * parentSize.y;
    const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return Affine::Translate(px, py) * Affine::RotateDegrees(-localEulerAngles.z) *
           Affine::Scale(localScale.x, localScale.y) * Affine::Translate(-pivot.x * size.x, -pivot.y * size.y);
  }
};

constexpr Vec2 kCanvasSize{1080, 1920};

}  // namespace pelloran
