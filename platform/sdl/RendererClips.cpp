#include "platform/core/Engine.h"
#include "platform/sdl/Renderer.h"
#include "platform/ui/AnimationController.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"

namespace pelloran::sdl {

// librsvg takes milliseconds for a character's frame: rasterised the first time it
// shows, each frame of a cheer would cost a frame of play. The scene's first frame
// rasterises them all instead, for every animator of the scene, shown or not, at the
// size its object is laid out at; the tweens' scales are drawn stretched from there.
void Renderer::PrepareClips(SDL_Point size) {
  const std::string& scene = Engine::Get().CurrentScene();
  if (scene == preparedScene_ && size.x == preparedSize_.x && size.y == preparedSize_.y) return;
  preparedScene_ = scene;
  preparedSize_ = size;
  sprites_.ReleasePrepared();
  for (GameObject* root : Engine::Get().Roots()) PrepareTree(*root, PlacementOf(*root));
}

void Renderer::PrepareTree(const GameObject& object, const Placement& placement) {
  if (object.GetComponent<Animator>()) PrepareFrames(object, view_ * placement.toCanvas, placement.size);
  for (const auto& child : object.children()) PrepareTree(*child, ChildPlacement(placement, *child));
}

// Each frame of every state, where the animator shows it: its sprite renderer, else its image.
void Renderer::PrepareFrames(const GameObject& object, const Affine& toPixels, Vec2 size) {
  std::string error;
  const auto controller = AnimationController::Load(object.GetComponent<Animator>()->controller, &error);
  const auto* image = object.GetComponent<SpriteRenderer>() ? nullptr : object.GetComponent<Image>();
  if (!controller || (!image && !object.GetComponent<SpriteRenderer>())) return;
  for (const auto& [name, state] : controller->states)
    for (const std::string& frame : state.frames) {
      const LocalRect where = image && image->preserveAspect
                                  ? FitAspect({0, 0, size.x, size.y}, sprites_.NaturalSize(frame))
                                  : LocalRect{0, 0, size.x, size.y};
      const SDL_Point pixels = PixelSize(toPixels, where.w, where.h);
      sprites_.Prepare(frame, pixels.x, pixels.y);
    }
}

}  // namespace pelloran::sdl
