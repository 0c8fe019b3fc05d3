#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/Renderer.h"
#include "platform/sdl/SceneFade.h"

namespace pelloran::sdl {

// Frames drawn without any display: SDL's software renderer on an RGB888
// surface, the same pixels the window's software renderer gives.
class HeadlessCanvas {
 public:
  // Null, with the reason, when SDL cannot make the surface or the renderer. With
  // settleSizes, sprites change size as in the window (see SpriteTextures).
  static std::unique_ptr<HeadlessCanvas> Create(int width, int height, std::string* error, bool settleSizes = false);
  ~HeadlessCanvas();
  HeadlessCanvas(const HeadlessCanvas&) = delete;
  HeadlessCanvas& operator=(const HeadlessCanvas&) = delete;

  // Draws the world as it stands now.
  void Draw(const DrawOptions& options = {});
  // Draws as the window does: only when the frame would differ from the last one
  // this drew. True when it drew.
  bool DrawIfChanged(const DrawOptions& options = {});
  // The last frame as pixels: 0xAARRGGBB per pixel, rows top to bottom.
  const SDL_Surface& surface() const { return *surface_; }
  uint32_t PixelAt(int x, int y) const;
  bool SavePng(const std::string& file, std::string* error) const;
  Renderer& renderer() { return *renderer_; }
  // From now on scene changes cross-fade in the frames drawn, as in the window.
  void FadeSceneChanges() { fade_ = std::make_unique<SceneFade>(*renderer_); }

 private:
  HeadlessCanvas(SDL_Surface* surface, SDL_Renderer* sdl, bool settleSizes);
  SDL_Surface* surface_;
  SDL_Renderer* sdl_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<SceneFade> fade_;
};

}  // namespace pelloran::sdl
