#pragma once
#include "platform/core/Math.h"

namespace pelloran::sdl {

// The portrait canvas fitted whole into an output of this many pixels, centred,
// with bars on the sides that do not match its aspect.
Affine LetterboxView(int outputWidth, int outputHeight);

}  // namespace pelloran::sdl
