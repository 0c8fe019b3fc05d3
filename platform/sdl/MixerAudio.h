#pragma once
#include <string>

namespace pelloran::sdl {

// Makes the sound device the game's audio backend (SDL_mixer). The clips are
// rendered by the game's synthesiser in memory the first time they play.
// With no device the game stays on the silent backend, and says so in one log line.
bool UseSoundDevice();
// Stops every voice and closes the device (the silent backend takes over).
void CloseSoundDevice();

}  // namespace pelloran::sdl
