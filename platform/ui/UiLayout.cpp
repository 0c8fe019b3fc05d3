#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace pelloran {
namespace {

// How far the content can move along each axis inside its viewport.
Vec2 ScrollRange(const GameObject& content) {
  const Vec2 view = PlacementOf(*content.parent()).size;
  const Vec2 size = content.rect.Size(view);
  return {std::max(0.0f, size.x * content.rect.localScale.x - view.x),
          std::max(0.0f, size.y * content.rect.localScale.y - view.y)};
}

// The anchored position that puts the content's top-left edge at `edge` of the viewport.
float AnchoredFor(float edge, float anchorMin, float anchorMax, float pivot, float size, float scale, float view) {
  const float anchor = (anchorMin + (anchorMax - anchorMin) * pivot) * view;
  return edge + pivot * size * scale - anchor;
}

}  // namespace

// Runs every frame: the scroll views and sliders are picked out of the engine's kept list of
// active components only when that list was rebuilt. The type names are compared as text: the
// same literal need not have one address in every file.
void ApplyUiLayout() {
  static uint64_t pickedFrom = 0;
  static std::vector<Component*> picked;
  Engine& engine = Engine::Get();
  const Engine::ComponentList components = engine.ActiveComponents();
  if (pickedFrom != engine.ActiveComponentsBuild()) {
    pickedFrom = engine.ActiveComponentsBuild();
    picked.clear();
    for (Component* c : *components) {
      const std::string_view type = c->TypeName();
      if (type == ScrollRect::kTypeName || type == Slider::kTypeName) picked.push_back(c);
    }
  }
  for (Component* c : picked) {
    if (!c->IsActiveAndEnabled()) continue;
    if (c->TypeName() == std::string_view(ScrollRect::kTypeName))
      PlaceScrollContent(static_cast<const ScrollRect&>(*c));
    else
      PlaceSliderFill(static_cast<const Slider&>(*c));
  }
}

void PlaceScrollContent(const ScrollRect& scroll) {
  GameObject* content = scroll.content.get();
  if (!content || !content->parent()) return;
  RectTransform& r = content->rect;
  const Vec2 view = PlacementOf(*content->parent()).size;
  const Vec2 size = r.Size(view);
  const Vec2 range = ScrollRange(*content);
  const Vec2 at{std::clamp(scroll.normalizedPosition.x, 0.0f, 1.0f),
                std::clamp(scroll.normalizedPosition.y, 0.0f, 1.0f)};
  // Horizontally 0 shows the left edge; vertically 1 shows the top.
  if (scroll.horizontal)
    r.anchoredPosition.x =
        AnchoredFor(-at.x * range.x, r.anchorMin.x, r.anchorMax.x, r.pivot.x, size.x, r.localScale.x, view.x);
  if (scroll.vertical)
    r.anchoredPosition.y =
        AnchoredFor(-(1 - at.y) * range.y, r.anchorMin.y, r.anchorMax.y, r.pivot.y, size.y, r.localScale.y, view.y);
}

Vec2 ScrollDeltaToNormalized(const ScrollRect& scroll, Vec2 contentDelta) {
  const GameObject* content = scroll.content.get();
  if (!content || !content->parent()) return {};
  const Vec2 range = ScrollRange(*content);
  return {scroll.horizontal && range.x > 0 ? -contentDelta.x / range.x : 0.0f,
          scroll.vertical && range.y > 0 ? contentDelta.y / range.y : 0.0f};
}

void PlaceSliderFill(const Slider& slider) {
  GameObject* fill = slider.fillRect.get();
  if (!fill) return;
  fill->rect.anchorMin.x = 0;
  fill->rect.anchorMax.x = std::clamp(slider.NormalizedValue(), 0.0f, 1.0f);
}

float SliderValueAt(const Slider& slider, Vec2 canvasPoint) {
  const GameObject* fill = slider.fillRect.get();
  const GameObject& area = fill && fill->parent() ? *fill->parent() : slider.gameObject();
  const Placement placement = PlacementOf(area);
  if (!placement.toCanvas.Invertible() || placement.size.x <= 0) return slider.value();
  const float x = placement.toCanvas.Inverse().Apply(canvasPoint).x / placement.size.x;
  return slider.minValue + std::clamp(x, 0.0f, 1.0f) * (slider.maxValue - slider.minValue);
}

}  // namespace pelloran
