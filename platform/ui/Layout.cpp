/*
 * Works out where objects stand on the canvas, the order they are drawn in and which of them a
 * touch reaches. Placements are composed from the root down, each child's from its parent's.
 * Drawing walks roots and children forwards and hit testing walks them backwards, so what is drawn
 * last is found first.
 */
#include "platform/ui/Layout.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HitArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace pelloran {
namespace {

Placement Child(const Placement& parent, const GameObject& object) {
  // The child's transform applies to a local point first, then the parent's, which ends on the
  // canvas.
  return {parent.toCanvas * object.rect.LocalToParent(parent.size), object.rect.Size(parent.size)};
}

void Walk(GameObject& object, const Placement& placement,
          const std::function<void(GameObject&, const Placement&)>& visit) {
  // An inactive object takes its whole subtree out of the walk, whatever the children's own flags
  // say.
  if (!object.activeSelf()) return;
  visit(object, placement);
  for (const auto& child : object.children()) Walk(*child, Child(placement, *child), visit);
}

bool CatchesTouches(const GameObject& object) {
  if (ReactsToTap(object)) return true;
  if (auto* image = object.GetComponent<Image>(); image && image->enabled() && image->raycastTarget) return true;
  if (auto* text = object.GetComponent<Text>(); text && text->enabled() && text->raycastTarget) return true;
  return false;
}

// Inside the object's rectangle, or inside its larger hit area.
bool Catches(const GameObject& object, const Placement& placement, Vec2 point) {
  if (Contains(placement, point)) return true;
  const auto* area = object.GetComponent<HitArea>();
  if (!area || !area->enabled() || !placement.toCanvas.Invertible()) return false;
  // The point is taken back to local units, so the hit area scales and turns with the object.
  return area->Covers(placement.toCanvas.Inverse().Apply(point), placement.size);
}

// The top-most catching object under the point below `object`, children over parents.
GameObject* TopMost(GameObject& object, const Placement& placement, Vec2 point) {
  if (!object.activeSelf()) return nullptr;
  const bool inside = Catches(object, placement, point);
  // Children sticking out of a scroll view can't be touched there. For other objects the children
  // are still tried when the parent itself is missed.
  if (object.GetComponent<ScrollRect>() && !inside) return nullptr;
  for (auto it = object.children().rbegin(); it != object.children().rend(); ++it)
    if (GameObject* hit = TopMost(**it, Child(placement, **it), point)) return hit;
  return inside && CatchesTouches(object) ? &object : nullptr;
}

}  // namespace

bool ReactsToTap(const GameObject& object) {
  if (!object.tapHandler.empty()) return true;
  // A disabled component does not count, while a tapHandler name above is enough by itself.
  return std::any_of(object.components().begin(), object.components().end(),
                     [](const auto& c) { return c->enabled() && dynamic_cast<const Tappable*>(c.get()) != nullptr; });
}

Placement ChildPlacement(const Placement& parent, const GameObject& child) { return Child(parent, child); }

Placement PlacementOf(const GameObject& object) {
  // A root is laid out as a child of the whole canvas.
  if (!object.parent()) return Child({Affine{}, kCanvasSize}, object);
  return Child(PlacementOf(*object.parent()), object);
}

std::vector<GameObject*> RootsInDrawOrder() {
  std::vector<GameObject*> roots = Engine::Get().Roots();
  auto order = [](const GameObject* o) {
    const auto* canvas = o->GetComponent<Canvas>();
    return canvas ? canvas->sortOrder : 0;
  };
  // The sort must be stable so that roots with equal order keep the engine's order. A root without
  // a Canvas sorts as 0.
  std::stable_sort(roots.begin(), roots.end(), [&](auto* a, auto* b) { return order(a) < order(b); });
  return roots;
}

void VisitInDrawOrder(const std::function<void(GameObject&, const Placement&)>& visit) {
  for (GameObject* root : RootsInDrawOrder()) Walk(*root, PlacementOf(*root), visit);
}

bool Contains(const Placement& placement, Vec2 canvasPoint) {
  // An object scaled to zero has no inverse transform and so contains no point.
  if (!placement.toCanvas.Invertible()) return false;
  const Vec2 local = placement.toCanvas.Inverse().Apply(canvasPoint);
  return local.x >= 0 && local.y >= 0 && local.x <= placement.size.x && local.y <= placement.size.y;
}

GameObject* TopMostUnder(Vec2 canvasPoint) {
  auto roots = RootsInDrawOrder();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    if (GameObject* hit = TopMost(**it, PlacementOf(**it), canvasPoint)) return hit;
  return nullptr;
}

// An image lying on a button passes its touch up to the button. The same image on a popup without
// a reacting ancestor gives null, and a button underneath is not tapped.
GameObject* HitTest(Vec2 canvasPoint) {
  // Caught by something that does not react: the touch goes no further.
  for (GameObject* o = TopMostUnder(canvasPoint); o; o = o->parent())
    if (ReactsToTap(*o)) return o;
  return nullptr;
}

}  // namespace pelloran
