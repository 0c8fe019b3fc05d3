#pragma once
#include <string>

namespace pelloran::sdl {

// Starts SDL's video and the font library once, for software drawing only:
// never through OpenGL (SDL_FRAMEBUFFER_ACCELERATION=0), which would cost start-up
// time and memory and change the pixels. Headless runs set the dummy video driver.
bool InitVideo(std::string* error);

}  // namespace pelloran::sdl
