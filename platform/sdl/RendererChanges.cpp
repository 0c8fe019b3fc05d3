/*
 * Finds out what changed since the last drawn frame and has only those pixels painted again.
 * Record runs the drawing walk with record_ set, which turns each graphic into an item with a key,
 * a hash of its look and its bounds; DrawChangedFrame compares that list with shown_ and hands the
 * difference to Paint as damage. The footprint methods serve both recording and painting, so they
 * must cover every pixel the drawing touches. Whatever a component's drawing depends on must go
 * into its hash, or a change to it leaves old pixels on screen.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/sdl/FrameHash.h"
#include "platform/sdl/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace pelloran::sdl {
namespace {

enum Slot : uint64_t { kImage = 1, kSprite = 2, kText = 3, kMaskLayer = 4 };
// Must stay above the largest Slot, or the keys of neighbouring addresses could meet.
constexpr uint64_t kSlots = 8;

// Tells apart the components of one object: at address 1000 its image has key 8001 and its text
// 8003. The key rests on the address, so it identifies an object only while that object lives.
uint64_t KeyOf(const GameObject& object, Slot slot) { return reinterpret_cast<uintptr_t>(&object) * kSlots + slot; }

// Grows on all four sides: 10, 10 with size 20 by 20, grown by 2, becomes 8, 8 with size 24 by 24.
SDL_Rect Grown(const SDL_Rect& rect, int by) { return {rect.x - by, rect.y - by, rect.w + 2 * by, rect.h + 2 * by}; }

// Gives every part without area the same all-zero rectangle, whatever position or negative size
// the intersection had.
SDL_Rect Clipped(const SDL_Rect& rect, const std::optional<SDL_Rect>& clip) {
  const auto part = Intersect(clip, rect);
  return part->w > 0 && part->h > 0 ? *part : SDL_Rect{};
}

// A texture of `texels` (none for a plain colour) drawn over the mapped rectangle is
// exact under any clip only when it is copied upright at its own size: a stretched or
// turned copy samples its source differently when a clip cuts it. Upright, it writes
// exactly the snapped rectangle; turned, its anti-aliased edge may reach a pixel further.
Footprint CopyFootprint(const Affine& toPixels, LocalRect where, std::optional<SDL_Point> texels, bool flip,
                        bool settling) {
  if (where.w <= 0 || where.h <= 0) return {};
  if (!DrawsUpright(toPixels)) return {Grown(Bounds(toPixels, where), 2), true, settling};
  const SDL_Rect dst = Snapped(toPixels, where);
  // A raster of 64 by 64 copied onto 64 by 64 pixels is exact; onto 65 by 64 it is stretched and
  // has to be redrawn whole. A plain colour has no source to sample and is exact at any size.
  const bool exact = !texels || (!flip && !settling && texels->x == dst.w && texels->y == dst.h);
  return {dst, !exact, settling};
}

// The pixels an upright copy of a sprite's raster writes without blending. A tint is
// left out: the window may blend a tinted picture through a copy of its own.
SDL_Rect OpaquePart(const Affine& toPixels, LocalRect where, SDL_Point texels, const Tint& tint) {
  const Color& c = tint.color;
  // Tests only red, green and blue; the alpha travels on inside the tint to CopiedPart.
  if (!DrawsUpright(toPixels) || ToByte(c.r) < 255 || ToByte(c.g) < 255 || ToByte(c.b) < 255) return {};
  return CopiedPart({0, 0, texels.x, texels.y}, Snapped(toPixels, where), tint);
}

DamageRegion WholeOutput(const SDL_Rect& output) {
  DamageRegion damage;
  damage.Add(output);
  return damage;
}

}  // namespace

bool Renderer::DrawChangedFrame(const DrawOptions& options, std::span<GameObject* const> overlays) {
  ApplyUiLayout();
  noticeShows_ = saveNotice_.Update();
  BeginFrame(options);
  SDL_Point size{};
  SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
  if (faded_) PrepareClips(size);  // the window's drawing; screenshots rasterise each size as it shows
  // stale_ starts out true, so the first frame is drawn whole, as is one after Invalidate,
  // DrawFrame or a change of output size.
  const bool full = stale_ || size.x != shownSize_.x || size.y != shownSize_.y;
  // Only a frame drawn whole looks for covers, and Record needs to know before it walks.
  coversWanted_ = full;
  std::vector<DrawItem> next = Record(overlays);
  // Counts frames that turn out unchanged too, so the age of an item's last change is measured in
  // calls, not in drawn frames.
  ++frame_;
  const SDL_Rect output{0, 0, size.x, size.y};
  // Items that kept their look stay still though the target lost its pixels.
  std::vector<bool> changed(next.size(), true);
  // Runs for a full frame as well: its damage is replaced below, but NoteChanges needs the flags
  // it works out.
  DamageRegion damage = FindDamage(shown_, next, output, changed);
  NoteChanges(next, changed);
  // shown_ can stay as it is here, since the target already shows what was recorded.
  if (!full && damage.empty()) return false;
  // The steps below read inLayer_ and layered_, so the layer has to be settled for this frame
  // before them.
  UpdateLayer(next, size, overlays);
  // With a layer in use, a full frame is painted as damage over the whole output, so that Paint
  // starts from the layer.
  if (full) damage = WholeOutput(output);
  // An item that is not exact when cut by a clip must lie in the damage entirely or not at all.
  GrowToWholeItems(damage, next, inLayer_);
  // A frame drawn whole without a layer clears the whole target, the letterbox bars with it.
  damage_ = full && layered_.empty() ? nullptr : &damage;
  if (full) FindCovers(next, inLayer_);
  Paint(overlays);
  // damage is local to this call, so the pointer may not outlive it.
  damage_ = nullptr;
  covers_.clear();
  coversWanted_ = false;
  // Built from all items, not just the damaged ones, because an inexact item drawn in an earlier
  // frame is still on screen.
  inexact_.clear();
  if (faded_)
    for (const DrawItem& item : next)
      if (item.settling || item.faded) inexact_.push_back(item.bounds);
  lastDamage_ = full ? std::vector<SDL_Rect>{} : damage.rects();
  // Last use of next: the loop above still reads its items.
  shown_ = std::move(next);
  shownSize_ = size;
  stale_ = false;
  return true;
}

// Visits the same trees in the same order as Walk, since an item's place in this list is how
// painting finds it again.
std::vector<DrawItem> Renderer::Record(std::span<GameObject* const> overlays) {
  std::vector<DrawItem> items;
  items.reserve(shown_.size());
  // From here until it is reset, DrawTree and DrawGraphics list items and leave the target alone.
  record_ = &items;
  for (GameObject* object : RootsInDrawOrder()) DrawTree(*object, PlacementOf(*object), CanvasContext());
  DrawExits();
  if (noticeShows_) DrawTree(saveNotice_.root(), PlacementOf(saveNotice_.root()), CanvasContext());
  for (GameObject* overlay : overlays) DrawTree(*overlay, PlacementOf(*overlay), CanvasContext());
  record_ = nullptr;
  return items;
}

// What DrawGraphics reads of each component, with where it draws.
void Renderer::RecordGraphics(GameObject& object, const Affine& toPixels, Vec2 size, const Context& context) {
  // Adds the place, alpha and clip to the component's own values, so an object that merely moves
  // or fades also gets a new look.
  auto add = [&](Slot slot, FrameHash& hash, const Footprint& footprint, Color tint) {
    hash << toPixels << size << context.alpha << context.clip;
    // The alpha of the parents counts as well: a white, opaque tint under a context alpha of 0.5
    // is faded.
    const bool faded = tint.r < 1 || tint.g < 1 || tint.b < 1 || tint.a * context.alpha < 1;
    // Pushed even when the footprint is empty, because TakeItem counts that component too and the
    // indices must agree.
    record_->push_back({KeyOf(object, slot), hash.value(), Clipped(footprint.bounds, context.clip), footprint.whole,
                        footprint.settling, faded, Clipped(footprint.opaque, context.clip)});
  };
  if (const auto* image = object.GetComponent<Image>(); image && image->enabled()) {
    FrameHash hash;
    hash << image->sprite.path << image->color << image->preserveAspect << static_cast<int>(image->fillMethod)
         << image->fillAmount;
    // A plain colour is filled directly rather than tinted from a picture, so white is passed and
    // only the context's alpha can make it faded.
    add(kImage, hash, ImageFootprint(*image, toPixels, size, context.alpha),
        image->sprite.empty() ? Color{1, 1, 1, 1} : image->color);
  }
  if (const auto* sprite = object.GetComponent<SpriteRenderer>(); sprite && sprite->enabled()) {
    FrameHash hash;
    hash << sprite->sprite.path << sprite->color << sprite->flipX;
    add(kSprite, hash, SpriteFootprint(*sprite, toPixels, size, context.alpha), sprite->color);
  }
  if (const auto* field = object.GetComponent<InputField>(); field && field->enabled() && field->focused)
    caretText_ = field->textComponent.get();
  if (const auto* text = object.GetComponent<Text>(); text && text->enabled()) {
    // The caret is part of the text's look, so each blink changes this one item and gets it drawn
    // again.
    const bool caret = text == caretText_ && options_.caretVisible;
    FrameHash hash;
    hash << text->text << text->fontSize << text->minFontSize << text->color << static_cast<int>(text->alignment)
         << text->bold << text->wrap << text->outline << caret;
    // Passes white with the text's alpha: a coloured text is not faded for its colour, a
    // translucent one is.
    add(kText, hash, TextFootprint(*text, toPixels, size, caret), {1, 1, 1, text->color.a});
  }
}

// A masked subtree is one layer laid over the frame: one item that changes when anything in it does.
void Renderer::RecordMaskedChildren(GameObject& object, const Placement& placement, const Context& context) {
  const Affine toPixels = context.view * placement.toCanvas;
  std::vector<DrawItem> inside;
  std::vector<DrawItem>* outside = record_;
  // Collects the children in a list of their own. The outer list is kept on the stack, so a mask
  // inside another mask returns to the right one.
  record_ = &inside;
  DrawChildren(object, placement, context);
  record_ = outside;
  FrameHash hash;
  hash << toPixels << placement.size << context.alpha << context.clip;
  bool settling = false, faded = false;
  for (const DrawItem& item : inside) {
    // Bounds are hashed along with the look, in drawing order, so a change in any child changes
    // the single item of the group.
    hash << item.look << item.bounds.x << item.bounds.y << item.bounds.w << item.bounds.h;
    settling = settling || item.settling;
    faded = faded || item.faded;
  }
  // Children that reach beyond the mask do not widen the item, which ends at the masked rectangle
  // and the clip.
  const SDL_Rect box = Clipped(Bounds(toPixels, {0, 0, placement.size.x, placement.size.y}), context.clip);
  record_->push_back({KeyOf(object, kMaskLayer), hash.value(), box, false, settling, faded});
}

Footprint Renderer::ImageFootprint(const Image& image, const Affine& toPixels, Vec2 size, float alpha) {
  const bool sprite = !image.sprite.empty();
  const auto plan =
      PlanImage(image, image.preserveAspect && sprite ? sprites_.NaturalSize(image.sprite.path) : std::nullopt,
                toPixels, size, alpha);
  if (!plan) return {};
  const bool settling = sprite && !sprites_.Ready(image.sprite.path, plan->pixels.x, plan->pixels.y);
  // The fill has slanted edges, so it gets a margin of 2 pixels and is redrawn whole, like a
  // turned copy.
  if (plan->radial) return {Grown(Bounds(toPixels, plan->where), 2), true, settling};
  LocalRect where;
  const SDL_Rect source = FillSource(image, *plan, plan->pixels, where);
  Footprint footprint = CopyFootprint(
      toPixels, where, sprite ? std::optional(SDL_Point{source.w, source.h}) : std::nullopt, false, settling);
  // A plain colour hides what is under it only when its final alpha rounds to full and its edges
  // are upright; otherwise pixels below shine through.
  if (coversWanted_ && !sprite && ToByte(plan->color.a) == SDL_ALPHA_OPAQUE && DrawsUpright(toPixels))
    footprint.opaque = footprint.bounds;
  // A picture still settling or only partly filled claims no opaque part, so the items below it
  // are drawn in full.
  if (coversWanted_ && sprite && !settling && plan->fill >= 1)
    footprint.opaque =
        OpaquePart(toPixels, where, plan->pixels, {plan->color, false, OpaqueOf(image.sprite, plan->pixels)});
  return footprint;
}

Footprint Renderer::SpriteFootprint(const SpriteRenderer& sprite, const Affine& toPixels, Vec2 size, float alpha) {
  if (sprite.sprite.empty() || sprite.color.a * alpha <= 0) return {};
  const SDL_Point pixels = PixelSize(toPixels, size.x, size.y);
  const bool settling = !sprites_.Ready(sprite.sprite.path, pixels.x, pixels.y);
  // A mirrored sprite is treated as inexact even at its own size, so damage that touches it takes
  // in all of it.
  Footprint footprint = CopyFootprint(toPixels, {0, 0, size.x, size.y}, pixels, sprite.flipX, settling);
  Color color = sprite.color;
  color.a *= alpha;
  if (coversWanted_ && !settling)
    footprint.opaque =
        OpaquePart(toPixels, {0, 0, size.x, size.y}, pixels, {color, sprite.flipX, OpaqueOf(sprite.sprite, pixels)});
  return footprint;
}

SDL_Rect Renderer::OpaqueOf(const SpriteRef& sprite, SDL_Point pixels) const {
  return sprites_.OpaqueOf(sprite.path, pixels.x, pixels.y);
}

Footprint Renderer::TextFootprint(const Text& text, const Affine& toPixels, Vec2 size, bool caret) {
  // The caret's width is measured with the text, so that the damage takes in the caret where it
  // appears and where it vanishes.
  return text_.Measure(text, toPixels, size, caret ? CaretWidth(text) : 0);
}

}  // namespace pelloran::sdl
