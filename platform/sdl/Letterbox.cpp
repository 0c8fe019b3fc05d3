/*
 * Computes the one scale and offset that map canvas units to output pixels.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>

#include "platform/core/RectTransform.h"

namespace pelloran::sdl {

Affine LetterboxView(int outputWidth, int outputHeight) {
  // The larger ratio would push the other dimension off the output.
  const float scale = std::min(outputWidth / kCanvasSize.x, outputHeight / kCanvasSize.y);
  return Affine::Translate((outputWidth - kCanvasSize.x * scale) / 2, (outputHeight - kCanvasSize.y * scale) / 2) *
         Affine::Scale(scale, scale);
}

}  // namespace pelloran::sdl
