/*
 * Starts the SDL parts that drawing needs, skipping what already runs, so a repeated call after
 * success changes nothing and one after a failure tries only what is missing.
 */
#include "platform/sdl/SdlSetup.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace pelloran::sdl {

bool InitVideo(std::string* error) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("SDL video: ") + SDL_GetError();
    return false;
  }
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (error) *error = std::string("SDL_ttf: ") + TTF_GetError();
    return false;
  }
  return true;
}

}  // namespace pelloran::sdl
