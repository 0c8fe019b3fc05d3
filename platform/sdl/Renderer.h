#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/sdl/Damage.h"
#include "platform/sdl/FadedCopies.h"
#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/TextPainter.h"
#include "platform/store/SaveNotice.h"
#include "platform/ui/Layout.h"

namespace pelloran {
class Image;
class SpriteRenderer;
class Text;
}  // namespace pelloran

namespace pelloran::sdl {

// How an image is drawn: its tint with the object's alpha, the part of its rectangle
// the picture covers, its fill and the pixel size of its raster.
struct ImagePlan {
  Color color;
  LocalRect where;
  float fill = 1;
  bool radial = false;
  SDL_Point pixels{};
};
// Nothing when the image draws nothing (transparent, or filled to 0).
std::optional<ImagePlan> PlanImage(const Image& image, std::optional<Vec2> natural, const Affine& toPixels, Vec2 size,
                                   float alpha);
// The largest rectangle of the sprite's own aspect inside `box`, centred (all of it without one).
LocalRect FitAspect(LocalRect box, const std::optional<Vec2>& natural);
// The part of a raster of `texels` that a horizontal or vertical fill shows, and where it goes.
SDL_Rect FillSource(const Image& image, const ImagePlan& plan, SDL_Point texels, LocalRect& where);

// The parts of `rect` outside `hole`: up to four bands, none of them empty.
std::vector<SDL_Rect> Around(const SDL_Rect& rect, const SDL_Rect& hole);

// The width of an input field's caret after its text, in the text's units.
float CaretWidth(const Text& text);

struct DrawOptions {
  // Input fields show their caret (the window blinks it; screenshots keep it on).
  bool caretVisible = true;
};

// Draws every active object of the world onto an SDL renderer: canvases by
// their sort order, parents before children, siblings in order; the canvas is
// letterboxed into the renderer's output (docs/rendering.md).
class Renderer {
 public:
  // `output` is the surface the renderer draws on, when its pixels may be written directly.
  Renderer(SDL_Renderer* renderer, bool settleSizes, SDL_Surface* output = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Lays out what the UI components drive (ApplyUiLayout), then draws.
  void DrawFrame(const DrawOptions& options = {});
  // Lays out, then draws the frame with the overlays over it, unless it would look
  // exactly like the last frame this drew (nothing visible changed); true when it drew.
  // Only the pixels of what changed since that frame are drawn again, over what the
  // target still shows of it.
  bool DrawChangedFrame(const DrawOptions& options, std::span<GameObject* const> overlays = {});
  // The pixels the last DrawChangedFrame drew again; empty when it drew everything.
  const std::vector<SDL_Rect>& lastDamage() const { return lastDamage_; }
  // Where the frame on screen may differ from the same frame drawn whole by a renderer
  // without settleSizes: the pixels of what is stretched from another size or drawn
  // faded or tinted (through a copy). Every other pixel is the same.
  const std::vector<SDL_Rect>& inexactParts() const { return inexact_; }
  // How many of the last frame's items the layer of still items held.
  size_t layeredItems() const { return layered_.size(); }
  // The next DrawChangedFrame draws whatever it finds (the window lost its pixels).
  void Invalidate() { stale_ = true; }
  // Draws a tree that is not part of the world (the share panel) over the last frame.
  void DrawOverlay(GameObject& root);
  // How many sprite rasters were made so far.
  size_t spriteRasterCount() const { return sprites_.rasterCount(); }
  // Canvas units to output pixels, as of the last frame.
  const Affine& view() const { return view_; }
  SDL_Renderer* sdl() const { return renderer_; }

 private:
  struct Context {
    Affine view;  // canvas to pixels of the current target
    float alpha = 1;
    std::optional<SDL_Rect> clip;
  };

  enum class FirstDraw { Nothing, Cover, Other };
  void BeginFrame(const DrawOptions& options);
  void ClearBehind();
  FirstDraw FirstDrawOf(GameObject& object, const Placement& placement, const SDL_Rect& canvas);
  bool CoversOpaquely(const GameObject& object, const Placement& placement, const SDL_Rect& canvas);
  void Paint(std::span<GameObject* const> overlays);
  // What Paint and the overlays would draw, item by item, found by the same walk without drawing.
  std::vector<DrawItem> Record(std::span<GameObject* const> overlays);
  void RecordGraphics(GameObject& object, const Affine& toPixels, Vec2 size, const Context& context);
  Footprint ImageFootprint(const Image& image, const Affine& toPixels, Vec2 size, float alpha);
  Footprint SpriteFootprint(const SpriteRenderer& sprite, const Affine& toPixels, Vec2 size, float alpha);
  SDL_Rect OpaqueOf(const SpriteRef& sprite, SDL_Point pixels) const;
  Footprint TextFootprint(const Text& text, const Affine& toPixels, Vec2 size, bool caret);
  // Draws once with the context's clip, or, while only the damage is drawn again, once
  // for each damaged rectangle the component's footprint reaches, clipped to it. In a
  // frame drawn whole, an item is drawn only around what a later item covers opaquely.
  template <class Where, class Draw>
  void InDamage(const std::optional<SDL_Rect>& clip, Where where, Draw draw) {
    const SDL_Rect* cover = CoverOfItem();
    if (!damage_ && (!cover || !clip)) return draw(clip);
    const SDL_Rect bounds = where();
    for (const SDL_Rect& rect : damage_ ? damage_->rects() : std::vector{*clip}) {
      const SDL_Rect inside = *Intersect(clip, rect);
      for (const SDL_Rect& part : cover ? Around(inside, *cover) : std::vector{inside})
        if (SDL_HasIntersection(&bounds, &part)) draw(part);
    }
  }
  Context CanvasContext() const;
  void DrawTree(GameObject& object, Placement placement, const Context& context);
  void DrawChildren(GameObject& object, const Placement& placement, const Context& context);
  void DrawGraphics(GameObject& object, const Affine& toPixels, Vec2 size, const Context& context);
  void DrawImage(const Image& image, const Affine& toPixels, Vec2 size, float alpha);
  void DrawSprite(const SpriteRenderer& sprite, Color color, const Affine& toPixels, LocalRect where);
  // The tint a sprite's texture is drawn with, and its one pixel when it is of one translucent colour.
  Tint TintOf(const std::string& path, const SpriteTexture& sprite, Color color, bool flipX);
  void DrawRadialFill(SDL_Texture* texture, const Image& image, const Affine& toPixels, Color color, Vec2 size);
  void DrawCaret(const TextEnd& end, const Text& text, const Affine& toPixels, float alpha);
  void DrawMaskedChildren(GameObject& object, const Placement& placement, const Context& context);
  // Hidden objects that are still leaving (MotionExit), drawn over the frame once the tree is done.
  struct Exit {
    GameObject* object;
    Placement placement;
    Context context;
  };
  void NoteExit(GameObject& object, const Placement& placement, const Context& context);
  void DrawExits();
  void RecordMaskedChildren(GameObject& object, const Placement& placement, const Context& context);
  // In a frame drawn whole, for each item the opaque part of a later one drawn with it that
  // hides it (that part of it need not be drawn); the `skipped` items are not drawn.
  void FindCovers(std::span<const DrawItem> items, const std::vector<bool>& skipped);
  // The cover of the walk's last item; null when nothing covers it.
  const SDL_Rect* CoverOfItem() const;
  // Counts the walk's next item; true when it is one of those drawn now.
  bool TakeItem();
  void Walk(std::span<GameObject* const> overlays);
  // Only the items flagged `selected` in `items` are drawn (all of them without items).
  void Select(const std::vector<bool>* items, bool selected) { select_ = items, selected_ = selected; }
  void NoteChanges(const std::vector<DrawItem>& next, const std::vector<bool>& changed);
  std::vector<bool> SettledItems(const std::vector<DrawItem>& next) const;
  void UpdateLayer(const std::vector<DrawItem>& next, SDL_Point size, std::span<GameObject* const> overlays);
  bool LayerFits(SDL_Point size);
  void CopyLayer();
  void DrawMaskLayer(GameObject& object, const Placement& placement, const Context& context, const SDL_Rect& box,
                     SDL_Texture* layer);
  // Every animator's frames rasterised at the size of its object when a scene or the output size changes.
  void PrepareClips(SDL_Point size);
  void PrepareTree(const GameObject& object, const Placement& placement);
  void PrepareFrames(const GameObject& object, const Affine& toPixels, Vec2 size);

  SDL_Renderer* renderer_;
  SDL_Surface* output_;
  // A raster's one pixel (0 when they differ) by sprite and size: the same for as long as the game runs.
  std::map<std::tuple<std::string, int, int>, Uint32> uniform_;
  std::unique_ptr<FadedCopies> faded_;  // the window's; none for screenshots, which draw every tint in one pass
  SpriteTextures sprites_;
  TextPainter text_;
  SaveNotice saveNotice_;  // over every frame while the store has something to tell the player
  Affine view_;
  DrawOptions options_;
  const Text* caretText_ = nullptr;
  std::vector<Exit> exits_;
  bool noticeShows_ = false;
  // Set while Record walks: the walk lists what it would draw instead of drawing.
  std::vector<DrawItem>* record_ = nullptr;
  // Set while only the damage is drawn again.
  const DamageRegion* damage_ = nullptr;
  // What the target shows, as recorded when it was drawn, and at which output size.
  std::vector<DrawItem> shown_;
  SDL_Point shownSize_{};
  std::vector<SDL_Rect> lastDamage_;
  bool stale_ = true;
  std::vector<SDL_Rect> inexact_;
  // The items that have not changed for a while and lie under all that has, drawn into
  // a layer of their own: damage is drawn again from it, not from the bottom of the frame.
  SDL_Texture* layer_ = nullptr;
  std::vector<DrawItem> layered_;                    // the items it holds, as they were when drawn into it
  std::vector<bool> inLayer_;                        // which of this frame's items it holds
  std::unordered_map<uint64_t, int64_t> changedAt_;  // the window frame in which each item last changed
  int64_t frame_ = 0;
  // The scene and the output size the animators' frames were prepared for.
  std::string preparedScene_;
  SDL_Point preparedSize_{};
  // The walk's count of items, and which of them are drawn.
  size_t item_ = 0;
  const std::vector<bool>* select_ = nullptr;
  bool selected_ = true;
  std::vector<SDL_Rect> covers_;
  bool coversWanted_ = false;  // the walk that records items finds their opaque parts
};

}  // namespace pelloran::sdl
