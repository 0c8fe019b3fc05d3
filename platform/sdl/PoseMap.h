#pragma once
#include "platform/core/Math.h"
#include "platform/ui/AnimationController.h"

namespace pelloran::sdl {

// A drawn pose on top of the laid-out rectangle: scaled about the pivot, then offset.
inline Affine PoseMap(const TweenPose& pose, Vec2 pivot, Vec2 size) {
  const Vec2 p{pivot.x * size.x, pivot.y * size.y};
  return Affine::Translate(p.x + pose.offset.x, p.y + pose.offset.y) * Affine::Scale(pose.scale.x, pose.scale.y) *
         Affine::Translate(-p.x, -p.y);
}

}  // namespace pelloran::sdl
