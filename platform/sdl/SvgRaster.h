#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace pelloran::sdl {

// An SVG document (the file's bytes) rasterised by librsvg into a straight-alpha RGBA
// surface of exactly width x height pixels (the picture is stretched to fill it).
// Null, with the reason, when the document cannot be parsed or drawn.
SDL_Surface* RasterizeSvg(const std::string& svg, int width, int height, std::string* error);

// The picture's own size in its units (width and height of the root element).
std::optional<Vec2> SvgNaturalSize(const std::string& svg);

// Cairo keeps colour multiplied by alpha; SDL blends straight colour. Turns
// premultiplied ARGB32 pixels (native 32-bit words) into straight ARGB8888.
void Unpremultiply(uint32_t* pixels, size_t count);

// A large rectangle of an ARGB8888 surface, around its centre, in which no pixel
// lets anything show through (the whole surface when none does; empty when the
// centre is translucent): that part can be copied over the frame instead of blended.
SDL_Rect OpaqueCore(const SDL_Surface& surface);

}  // namespace pelloran::sdl
