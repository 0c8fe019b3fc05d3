#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/time/DateTime.h"
#include "platform/ui/AnimationClip.h"

namespace pelloran::sdl {

class Renderer;

// Scene changes cross-fade. Just before a scene replaces the current one, the
// current picture is drawn into a texture of its own; the frames after it are
// drawn with that picture laid over them, fading by the alpha of a state of an
// animation controller (content/animations) on the clock, until the state has
// played. Only the picture fades: the new scene runs and takes every tap from
// its first frame.
class SceneFade {
 public:
  explicit SceneFade(Renderer& renderer, std::string controller = "scene", std::string state = "CrossFade");
  ~SceneFade();
  SceneFade(const SceneFade&) = delete;
  SceneFade& operator=(const SceneFade&) = delete;

  // True while the old picture shows, and for one frame after, so that the frame without it is drawn.
  bool Showing() const { return picture_ != nullptr; }
  // Lays the old picture over the frame just drawn, at its alpha now; lets it go once it has faded.
  void DrawOver();

 private:
  void TakePicture();
  void Release();

  Renderer& renderer_;
  std::string controller_;
  std::string state_;
  AnimationClip clip_;
  SDL_Texture* picture_ = nullptr;
  DateTime takenAt_;
  int listener_ = 0;
};

}  // namespace pelloran::sdl
