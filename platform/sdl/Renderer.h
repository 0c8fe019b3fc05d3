#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/TextPainter.h"
#include "platform/store/SaveNotice.h"
#include "platform/ui/Layout.h"

namespace pelloran {
class Image;
class Text;
}  // namespace pelloran

namespace pelloran::sdl {

class FrameHash;

struct DrawOptions {
  // Input fields show their caret (the window blinks it; screenshots keep it on).
  bool caretVisible = true;
};

// Draws every active object of the world onto an SDL renderer: canvases by
// their sort order, parents before children, siblings in order; the canvas is
// letterboxed into the renderer's output (docs/rendering.md).
class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, bool settleSizes);

  // Lays out what the UI components drive (ApplyUiLayout), then draws.
  void DrawFrame(const DrawOptions& options = {});
  // Lays out, then draws the frame with the overlays over it, unless it would look
  // exactly like the last frame this drew (nothing visible changed); true when it drew.
  bool DrawChangedFrame(const DrawOptions& options, std::span<GameObject* const> overlays = {});
  // The next DrawChangedFrame draws whatever it finds (the window lost its pixels).
  void Invalidate() { stale_ = true; }
  // Draws a tree that is not part of the world (the share panel) over the last frame.
  void DrawOverlay(GameObject& root);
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
  void Paint(const DrawOptions& options);
  // A fingerprint of what Paint and the overlays would draw, found by the same walk without drawing.
  uint64_t Signature(const DrawOptions& options, std::span<GameObject* const> overlays);
  void HashGraphics(GameObject& object, const Affine& toPixels, Vec2 size, const Context& context);
  Context CanvasContext() const;
  void DrawTree(GameObject& object, Placement placement, const Context& context);
  void DrawChildren(GameObject& object, const Placement& placement, const Context& context);
  void DrawGraphics(GameObject& object, const Affine& toPixels, Vec2 size, const Context& context);
  void DrawImage(const Image& image, const Affine& toPixels, Vec2 size, float alpha);
  void DrawSprite(const SpriteRef& sprite, Color color, bool flipX, const Affine& toPixels, LocalRect where);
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

  SDL_Renderer* renderer_;
  SpriteTextures sprites_;
  TextPainter text_;
  SaveNotice saveNotice_;  // over every frame while the store has something to tell the player
  Affine view_;
  DrawOptions options_;
  const Text* caretText_ = nullptr;
  // Set while Signature walks: the walk hashes instead of drawing.
  FrameHash* hash_ = nullptr;
  std::vector<Exit> exits_;
  uint64_t shown_ = 0;
  bool stale_ = true;
};

}  // namespace pelloran::sdl
