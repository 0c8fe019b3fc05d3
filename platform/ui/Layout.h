#pragma once
#include <functional>
#include <vector>

#include "platform/core/GameObject.h"

namespace pelloran {

// Where objects stand on the canvas and in which order they are drawn.
struct Placement {
  Affine toCanvas;  // maps the object's local rectangle (0..w, 0..h) onto the canvas
  Vec2 size;
};

Placement PlacementOf(const GameObject& object);
// The placement of a child inside its parent's placement.
Placement ChildPlacement(const Placement& parent, const GameObject& child);

// Roots in drawing order: by their canvas sort order, then persistent before scene objects.
std::vector<GameObject*> RootsInDrawOrder();

// Walks the active objects in drawing order (parents before children, siblings in order).
void VisitInDrawOrder(const std::function<void(GameObject&, const Placement&)>& visit);

bool Contains(const Placement& placement, Vec2 canvasPoint);

// What a finger at this canvas point taps: the top-most object under it that
// catches touches, or the nearest of its ancestors that reacts to a tap.
GameObject* HitTest(Vec2 canvasPoint);
// The top-most object under the point that catches touches, whether it reacts to taps or not
// (a slider's track, an input field's frame).
GameObject* TopMostUnder(Vec2 canvasPoint);
bool ReactsToTap(const GameObject& object);

}  // namespace pelloran
