/*
 * Decides whether a frame has to be painted at all. DrawChangedFrame first walks the scene and the
 * overlays through Signature, which gathers a hash, and paints only when that hash differs from
 * the last painted one or stale_ asks for it. During the walk hash_ points at a hash local to
 * Signature, and HashGraphics writes into it, so HashGraphics may run only inside that walk.
 */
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

bool Renderer::DrawChangedFrame(const DrawOptions& options, std::span<GameObject* const> overlays) {
  // Layout comes first so that the hash and the painting both see the final placements.
  ApplyUiLayout();
  const uint64_t signature = Signature(options, overlays);
  if (!stale_ && signature == shown_) return false;
  Paint(options);
  for (GameObject* overlay : overlays) DrawOverlay(*overlay);
  shown_ = signature;
  // Read after painting: a sprite waiting for its own size changes no hash, so the next call has
  // to paint even an unchanged scene.
  stale_ = sprites_.settling();
  return true;
}

uint64_t Renderer::Signature(const DrawOptions& options, std::span<GameObject* const> overlays) {
  FrameHash hash;
  hash_ = &hash;
  BeginFrame(options);
  hash << view_;
  for (GameObject* object : RootsInDrawOrder()) DrawTree(*object, PlacementOf(*object), CanvasContext());
  DrawExits();
  for (GameObject* overlay : overlays) {
    // The tag marks where each overlay begins in the sequence of hashed values.
    hash << std::string_view("overlay");
    DrawTree(*overlay, PlacementOf(*overlay), CanvasContext());
  }
  // The hash dies with this call, so the pointer must not outlive it.
  hash_ = nullptr;
  return hash.value();
}

// What DrawGraphics reads of an object, each component behind a tag of its own.
void Renderer::HashGraphics(GameObject& object, const Affine& toPixels, Vec2 size, const Context& context) {
  FrameHash& hash = *hash_;
  bool draws = false;
  if (const auto* image = object.GetComponent<Image>(); image && image->enabled()) {
    hash << 1 << image->sprite.path << image->color << image->preserveAspect << static_cast<int>(image->fillMethod)
         << image->fillAmount;
    draws = true;
  }
  if (const auto* sprite = object.GetComponent<SpriteRenderer>(); sprite && sprite->enabled()) {
    hash << 2 << sprite->sprite.path << sprite->color << sprite->flipX;
    draws = true;
  }
  // An unfocused field adds nothing here, so its caret's blinking does not cause a repaint.
  if (const auto* field = object.GetComponent<InputField>(); field && field->enabled() && field->focused)
    hash << 3 << reinterpret_cast<uint64_t>(field->textComponent.get()) << options_.caretVisible;
  if (const auto* text = object.GetComponent<Text>(); text && text->enabled()) {
    hash << 4 << text->text << text->fontSize << text->minFontSize << text->color << static_cast<int>(text->alignment)
         << text->bold << text->wrap << text->outline;
    draws = true;
  }
  // Placement counts only for an object with something to draw; moving an empty one adds no change
  // here.
  if (draws) hash << toPixels << size << context.alpha << context.clip;
}

}  // namespace pelloran::sdl
