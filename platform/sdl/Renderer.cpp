/*
 * Walks the object trees depth first and draws each graphic, with a Context that carries the pixel
 * map, alpha and clip from parent to child. The same walk runs in two modes: while record_ is set
 * it lists items, otherwise it draws them. Selection and covers refer to items by their place in
 * that list, so both modes must meet the same items in the same order. DrawFrame lays out, records
 * to find covers, then paints.
 */
#include "platform/sdl/Renderer.h"

#include <algorithm>

#include "platform/core/RectTransform.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/PoseMap.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/MotionPose.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace pelloran::sdl {
namespace {

// No clip at all means unlimited drawing, so only a clip without width or height counts as empty.
bool Empty(const std::optional<SDL_Rect>& clip) { return clip && (clip->w <= 0 || clip->h <= 0); }

}  // namespace

// text_ borrows the pointer held by faded_, so faded_ has to stay declared before text_: it is
// then built first and destroyed last.
Renderer::Renderer(SDL_Renderer* renderer, bool settleSizes, SDL_Surface* output)
    : renderer_(renderer),
      output_(output),
      faded_(settleSizes ? std::make_unique<FadedCopies>(renderer) : nullptr),
      sprites_(renderer, settleSizes),
      text_(renderer, settleSizes, faded_.get()) {}

void Renderer::DrawFrame(const DrawOptions& options) {
  ApplyUiLayout();
  noticeShows_ = saveNotice_.Update();
  BeginFrame(options);
  // Set before Record, because the footprints work out their opaque parts during that walk and
  // only while this is set.
  coversWanted_ = true;
  FindCovers(Record({}), {});
  Paint({});
  // The covers belong to this walk's items; a DrawOverlay that follows goes through InDamage too
  // and must not be cut by them.
  covers_.clear();
  coversWanted_ = false;
  stale_ = true;  // the window's next frame cannot build on this one
}

void Renderer::BeginFrame(const DrawOptions& options) {
  options_ = options;
  // Forgets the last frame's field, so that one which lost the focus or is gone leaves no caret
  // behind; the walk sets it again.
  caretText_ = nullptr;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  view_ = LetterboxView(width, height);
}

// The damage is drawn again from the layer, with what it does not hold, when it holds anything.
void Renderer::Paint(std::span<GameObject* const> overlays) {
  ApplyClip(renderer_, std::nullopt);
  if (damage_ && !layered_.empty()) {
    CopyLayer();
    // Draws only the items whose flag is false. With flags true, true, false, the layer brings
    // back the first two and the walk draws just the third.
    Select(&inLayer_, false);
  } else {
    ClearBehind();
  }
  Walk(overlays);
  // Back to drawing every item, so that a tree drawn after the frame is not filtered by this
  // frame's flags.
  Select(nullptr, true);
  ApplyClip(renderer_, std::nullopt);
  sprites_.EndFrame();
  text_.EndFrame();
  if (faded_) faded_->EndFrame();
}

// Every tree drawn, in drawing order; the save notice and the overlays over the world.
void Renderer::Walk(std::span<GameObject* const> overlays) {
  // Counting starts again with each walk, since the count is the index into the recorded items.
  // The order of roots, exits, notice and overlays below has to match Record.
  item_ = 0;
  for (GameObject* object : RootsInDrawOrder()) DrawTree(*object, PlacementOf(*object), CanvasContext());
  DrawExits();
  if (noticeShows_) DrawTree(saveNotice_.root(), PlacementOf(saveNotice_.root()), CanvasContext());
  for (GameObject* overlay : overlays) DrawTree(*overlay, PlacementOf(*overlay), CanvasContext());
}

// Uses the view of the last frame, so a frame must have been drawn at the current output size
// first.
void Renderer::DrawOverlay(GameObject& root) {
  DrawTree(root, PlacementOf(root), CanvasContext());
  ApplyClip(renderer_, std::nullopt);
}

// Nothing is drawn beside the canvas, into the letterbox bars.
Renderer::Context Renderer::CanvasContext() const {
  return {view_, 1, Bounds(view_, {0, 0, kCanvasSize.x, kCanvasSize.y})};
}

void Renderer::DrawTree(GameObject& object, Placement placement, const Context& parent) {
  if (!object.activeSelf()) return NoteExit(object, placement, parent);
  Context context = parent;
  if (const auto* animator = object.GetComponent<Animator>()) {
    const TweenPose pose = animator->pose();
    // The pose is multiplied on the right, so it acts in the object's own units before the object
    // is placed. It goes into the placement itself, which children inherit.
    placement.toCanvas = placement.toCanvas * PoseMap(pose, object.rect.pivot, placement.size);
    context.alpha *= pose.alpha;
  }
  // From here two maps are kept: placement for the object's own graphic and inner for its
  // children. They differ only when a motion pose is for the children alone.
  Placement inner = placement;
  if (const auto* motion = object.GetComponent<MotionPose>(); motion && motion->enabled()) {
    inner.toCanvas = placement.toCanvas * PoseMap(motion->pose, object.rect.pivot, placement.size);
    if (!motion->childrenOnly) placement = inner;
    context.alpha *= motion->pose.alpha;
  }
  // Alpha is multiplied down the tree (0.5 under 0.5 gives 0.25), so nothing below an object at 0
  // could show and the whole subtree is skipped.
  if (context.alpha <= 0) return;
  const Affine toPixels = context.view * placement.toCanvas;
  DrawGraphics(object, toPixels, placement.size, context);
  const auto* mask = object.GetComponent<Mask>();
  const bool masks = mask && mask->enabled();
  // A clip is a rectangle and cannot cut a round shape, so these children take a path of their own
  // and the clipping below is not reached.
  if (masks && mask->round) return DrawMaskedChildren(object, inner, context);
  const auto* scroll = object.GetComponent<ScrollRect>();
  const bool scrolls = scroll && scroll->enabled();
  const Affine innerToPixels = context.view * inner.toCanvas;
  // The object's own graphic was drawn above with the parent's clip; this narrower one holds for
  // its children only. For a turned object it is the box around the turned rectangle.
  if (masks || scrolls)
    context.clip = Intersect(context.clip, Bounds(innerToPixels, {0, 0, inner.size.x, inner.size.y}));
  if (!scrolls) return DrawChildren(object, inner, context);
  // The scrolled content shows only inside the viewport; a frame beside it keeps the whole rectangle.
  Context viewport = context;
  const Vec2 inset = scroll->viewportInset;
  // The inset is taken off both sides: 10 by 20 in a rectangle of 300 by 400 leaves 280 by 360,
  // starting at 10, 20.
  viewport.clip = Intersect(
      context.clip, Bounds(innerToPixels, {inset.x, inset.y, inner.size.x - 2 * inset.x, inner.size.y - 2 * inset.y}));
  if (Empty(context.clip)) return;
  for (const auto& child : object.children())
    DrawTree(*child, ChildPlacement(inner, *child), child.get() == scroll->content.get() ? viewport : context);
}

void Renderer::DrawChildren(GameObject& object, const Placement& placement, const Context& context) {
  if (Empty(context.clip)) return;
  for (const auto& child : object.children()) DrawTree(*child, ChildPlacement(placement, *child), context);
}

void Renderer::DrawGraphics(GameObject& object, const Affine& toPixels, Vec2 size, const Context& context) {
  // Returns before anything is recorded or counted, so the recording and the drawing walk leave
  // out the same items.
  if (Empty(context.clip)) return;
  if (record_) return RecordGraphics(object, toPixels, size, context);
  // TakeItem stands last in the condition so that it counts only enabled components, just as
  // RecordGraphics lists them. Counting a disabled one would shift the index of every later item.
  // InDamage may call the drawing function several times, once for each part, or not at all.
  if (const auto* image = object.GetComponent<Image>(); image && image->enabled() && TakeItem())
    InDamage(
        context.clip, [&] { return ImageFootprint(*image, toPixels, size, context.alpha).bounds; },
        [&](const std::optional<SDL_Rect>& clip) {
          ApplyClip(renderer_, clip);
          DrawImage(*image, toPixels, size, context.alpha);
        });
  if (const auto* sprite = object.GetComponent<SpriteRenderer>(); sprite && sprite->enabled() && TakeItem()) {
    Color color = sprite->color;
    color.a *= context.alpha;
    InDamage(
        context.clip, [&] { return SpriteFootprint(*sprite, toPixels, size, context.alpha).bounds; },
        [&](const std::optional<SDL_Rect>& clip) {
          ApplyClip(renderer_, clip);
          DrawSprite(*sprite, color, toPixels, {0, 0, size.x, size.y});
        });
  }
  // Comes before the text is looked at, so that a text on the field's own object or on a child
  // below it finds itself marked.
  if (const auto* field = object.GetComponent<InputField>(); field && field->enabled() && field->focused)
    caretText_ = field->textComponent.get();
  if (const auto* text = object.GetComponent<Text>(); text && text->enabled() && TakeItem()) {
    const bool caret = text == caretText_ && options_.caretVisible;
    InDamage(
        context.clip, [&] { return TextFootprint(*text, toPixels, size, caret).bounds; },
        [&](const std::optional<SDL_Rect>& clip) {
          const TextEnd end = text_.Draw(*text, toPixels, size, context.alpha, clip);
          if (caret) DrawCaret(end, *text, toPixels, context.alpha);
        });
  }
}

// Six percent of the font size but at least 3 units: size 100 gives 6, while size 40 would give
// 2.4 and gets 3.
float CaretWidth(const Text& text) { return std::max(3.0f, text.fontSize * 0.06f); }

void Renderer::DrawCaret(const TextEnd& end, const Text& text, const Affine& toPixels, float alpha) {
  Color color = text.color;
  color.a *= alpha;
  const float width = CaretWidth(text);
  // Leaves half a caret's width free after the text: with a text end at 120 and a width of 6, the
  // caret runs from 123 to 129.
  FillRect(renderer_, color, toPixels, {end.x + width / 2, end.top, width, end.height});
}

}  // namespace pelloran::sdl
