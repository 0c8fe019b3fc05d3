#pragma once
#include <string>

namespace pelloran::sdl {

// Makes the sound device the game's audio backend (SDL_mixer). The clips are
// rendered by the game's synthesiser in memory the first time they play, on a
// thread of the backend's own, and their voices start when they are ready.
// With no device the game stays on the silent backend, and says so in one log line.
bool UseSoundDevice();
// Returns once every clip played so far on the device is rendered and its voices
// have started (at once on the silent backend): a test's way to see the hand-over.
void AwaitClipsAsked();
// Stops every voice and closes the device (the silent backend takes over).
void CloseSoundDevice();

}  // namespace pelloran::sdl
