#pragma once
#include <string>

#include "app/Driver.h"
#include "platform/sdl/HeadlessCanvas.h"

namespace pelloran {

// Strips of frames taken mid-motion on the virtual clock, each one picture with
// its frames side by side: a tap, a miss, a win from the tap to the counter, a
// popup opening and closing and a scene change. False when a strip could not be
// staged or written.
bool WriteMotionStrips(Driver& driver, sdl::HeadlessCanvas& canvas, const std::string& dir);

}  // namespace pelloran
