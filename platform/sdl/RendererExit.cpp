/*
 * Keeps hidden objects on screen while their exit motion still has a pose: the tree walk notes
 * them, and DrawExits draws them once it is done, both when recording and when painting.
 */
#include <utility>

#include "platform/sdl/PoseMap.h"
#include "platform/sdl/Renderer.h"
#include "platform/ui/MotionExit.h"

namespace pelloran::sdl {

void Renderer::NoteExit(GameObject& object, const Placement& placement, const Context& context) {
  // DrawExits dereferences the pose unchecked, so only objects that have one are listed.
  if (const auto* exit = object.GetComponent<MotionExit>(); exit && exit->enabled() && exit->Pose())
    exits_.push_back({&object, placement, context});
}

// A leaving object is drawn as it stood when it was hidden, with its exit's pose, over everything.
void Renderer::DrawExits() {
  const std::vector<Exit> exits = std::exchange(exits_, {});
  for (const Exit& exit : exits) {
    const auto* motion = exit.object->GetComponent<MotionExit>();
    const TweenPose pose = *motion->Pose();
    Context context = exit.context;
    context.alpha *= pose.alpha;
    if (context.alpha <= 0) continue;
    Placement inner = exit.placement;
    inner.toCanvas = exit.placement.toCanvas * PoseMap(pose, exit.object->rect.pivot, exit.placement.size);
    // With childrenOnly the object's own graphics skip the pose's movement but still take its
    // alpha.
    const Placement& own = motion->childrenOnly ? exit.placement : inner;
    DrawGraphics(*exit.object, context.view * own.toCanvas, own.size, context);
    DrawChildren(*exit.object, inner, context);
  }
  exits_.clear();
}

}  // namespace pelloran::sdl
