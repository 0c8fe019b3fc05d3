/*
 * Draws frames into a surface in memory, whose pixels can then be read or saved as a PNG. A frame
 * passes through the Renderer, then the scene fade if one is set, then a flush; only after that do
 * the reading methods see it whole.
 */
#include "platform/sdl/HeadlessCanvas.h"

#include <SDL2/SDL_image.h>

#include "platform/sdl/SdlSetup.h"

namespace pelloran::sdl {

std::unique_ptr<HeadlessCanvas> HeadlessCanvas::Create(int width, int height, std::string* error, bool settleSizes) {
  if (!InitVideo(error)) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (!surface) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  if (!sdl) {
    if (error) *error = SDL_GetError();
    // No canvas owns the surface yet.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<HeadlessCanvas>(new HeadlessCanvas(surface, sdl, settleSizes));
}

HeadlessCanvas::HeadlessCanvas(SDL_Surface* surface, SDL_Renderer* sdl, bool settleSizes)
    : surface_(surface), sdl_(sdl), renderer_(std::make_unique<Renderer>(sdl, settleSizes, surface)) {}

HeadlessCanvas::~HeadlessCanvas() {
  // Users go before what they use: the fade was made from the Renderer, that draws through the SDL
  // renderer, and that writes into the surface.
  fade_.reset();
  renderer_.reset();
  SDL_DestroyRenderer(sdl_);
  SDL_FreeSurface(surface_);
}

void HeadlessCanvas::Draw(const DrawOptions& options) {
  renderer_->DrawFrame(options);
  if (fade_) fade_->DrawOver();
  // Drawing is batched: the surface holds the frame only once the batch has run.
  SDL_RenderFlush(sdl_);
}

bool HeadlessCanvas::DrawIfChanged(const DrawOptions& options) {
  // A showing fade alters the picture even when the world stands still.
  if (fade_ && fade_->Showing()) renderer_->Invalidate();
  if (!renderer_->DrawChangedFrame(options)) return false;
  if (fade_) fade_->DrawOver();
  SDL_RenderFlush(sdl_);
  return true;
}

uint32_t HeadlessCanvas::PixelAt(int x, int y) const {
  const auto* row = static_cast<const unsigned char*>(surface_->pixels) + y * surface_->pitch;
  // The format leaves the top byte unused, so it is set to opaque here. `x` and `y` must lie
  // inside the surface.
  return reinterpret_cast<const uint32_t*>(row)[x] | 0xFF000000u;
}

bool HeadlessCanvas::SavePng(const std::string& file, std::string* error) const {
  if (IMG_SavePNG(surface_, file.c_str()) == 0) return true;
  if (error) *error = "cannot write " + file + ": " + IMG_GetError();
  return false;
}

}  // namespace pelloran::sdl
