/*
 * Parses SVG text with librsvg, draws it through cairo straight into the memory of an SDL surface,
 * and converts the result to the straight alpha SDL blends with. RasterizeSvg runs these steps in
 * order: Open, Render, then Unpremultiply for each row. OpaqueCore works on a finished surface: it
 * finds each row's opaque run through the centre column, intersects the runs outwards from the
 * centre row, and picks the largest rectangle they allow.
 */
#include "platform/sdl/SvgRaster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace pelloran::sdl {
namespace {

struct HandleDeleter {
  // An RsvgHandle is a reference-counted GObject, so it is released by dropping the reference, not
  // with delete.
  void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

Handle Open(const std::string& svg, std::string* error) {
  if (svg.empty()) {
    if (error) *error = "the document is empty";
    return nullptr;
  }
  GError* gerror = nullptr;
  Handle handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror));
  if (!handle && error) *error = gerror ? gerror->message : "cannot parse the document";
  // The message is copied into the caller's string before the GError that owns it is freed.
  if (gerror) g_error_free(gerror);
  return handle;
}

std::optional<Vec2> NaturalSize(RsvgHandle* handle) {
  gdouble width = 0, height = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && width > 0 && height > 0)
    return Vec2{static_cast<float>(width), static_cast<float>(height)};
  // Without a usable intrinsic size, for example when width and height are percentages, the extent
  // of the whole document is taken instead; a null element id means the whole document.
  RsvgRectangle ink{}, logical{};
  if (rsvg_handle_get_geometry_for_element(handle, nullptr, &ink, &logical, nullptr) && logical.width > 0)
    return Vec2{static_cast<float>(logical.width), static_cast<float>(logical.height)};
  return std::nullopt;
}

// Renders the document stretched over the whole surface, whatever its aspect.
bool Render(RsvgHandle* handle, cairo_surface_t* target, int width, int height, std::string* error) {
  const auto natural = NaturalSize(handle).value_or(Vec2{static_cast<float>(width), static_cast<float>(height)});
  cairo_t* cr = cairo_create(target);
  // The axes scale separately: a 100 x 50 picture on a 200 x 200 surface gets factors 2 and 4, so
  // the 100 x 50 viewport covers every pixel. When no natural size is known, both factors are 1.
  cairo_scale(cr, width / natural.x, height / natural.y);
  const RsvgRectangle viewport{0, 0, natural.x, natural.y};
  GError* gerror = nullptr;
  const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
  if (!ok && error) *error = gerror ? gerror->message : "cannot render";
  if (gerror) g_error_free(gerror);
  cairo_destroy(cr);
  return ok;
}

// The run of opaque pixels of each row that holds the centre column, as [left, right).
struct Run {
  int left = 0, right = 0;
};

std::vector<Run> CentreRuns(const SDL_Surface& surface) {
  const int centre = surface.w / 2;
  // Rows start with an empty run at the centre, which is what a row with a translucent centre
  // pixel keeps.
  std::vector<Run> runs(static_cast<size_t>(surface.h), Run{centre, centre});
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(surface.pixels) +
                                                        static_cast<ptrdiff_t>(y) * surface.pitch);
    auto opaque = [&](int x) { return row[x] >> 24 == 0xFF; };
    Run& run = runs[static_cast<size_t>(y)];
    if (!opaque(centre)) continue;
    while (run.left > 0 && opaque(run.left - 1)) --run.left;
    run.right = centre + 1;
    while (run.right < surface.w && opaque(run.right)) ++run.right;
  }
  return runs;
}

// Runs narrowed row by row from the centre row outwards, towards the edge at `step`.
std::vector<Run> Narrowed(const std::vector<Run>& runs, int from, int step) {
  std::vector<Run> narrowed(runs.size());
  Run run = runs[static_cast<size_t>(from)];
  for (int y = from; y >= 0 && y < static_cast<int>(runs.size()); y += step) {
    // Each entry becomes the intersection of all runs from the centre row to y. Once one row is
    // empty, every row beyond it is empty too.
    run = {std::max(run.left, runs[static_cast<size_t>(y)].left),
           std::min(run.right, runs[static_cast<size_t>(y)].right)};
    narrowed[static_cast<size_t>(y)] = run;
  }
  return narrowed;
}

}  // namespace

void Unpremultiply(uint32_t* pixels, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = pixels[i];
    const uint32_t a = p >> 24;
    // Alpha 0 would divide by zero, and at 255 both forms are equal. Otherwise alpha 128 with a
    // stored channel of 64 gives (64 * 255 + 64) / 128 = 128. No channel may exceed its alpha, or
    // the result would spill into the neighbouring bits.
    if (a == 0 || a == 255) continue;
    auto channel = [&](int shift) { return (((p >> shift) & 0xFF) * 255 + a / 2) / a; };
    pixels[i] = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
  }
}

SDL_Rect OpaqueCore(const SDL_Surface& surface) {
  if (surface.w <= 0 || surface.h <= 0) return {};
  const std::vector<Run> runs = CentreRuns(surface);
  const int centre = surface.h / 2;
  const std::vector<Run> up = Narrowed(runs, centre, -1), down = Narrowed(runs, centre, 1);
  SDL_Rect best{};
  for (int top = centre; top >= 0; --top) {
    for (int bottom = centre; bottom < surface.h; ++bottom) {
      // The columns opaque in every row from top to bottom, found in one step from the two running
      // intersections. With rows of runs [2,3), [0,5), [2,3), the middle row alone gives area 5
      // and all three rows only 3, so the middle row wins.
      const int left = std::max(up[static_cast<size_t>(top)].left, down[static_cast<size_t>(bottom)].left);
      const int right = std::min(up[static_cast<size_t>(top)].right, down[static_cast<size_t>(bottom)].right);
      const int height = bottom - top + 1;
      if (right - left > 0 && (right - left) * height > best.w * best.h) best = {left, top, right - left, height};
    }
  }
  return best;
}

SDL_Surface* RasterizeSvg(const std::string& svg, int width, int height, std::string* error) {
  if (width <= 0 || height <= 0) {
    if (error) *error = "empty raster size";
    return nullptr;
  }
  Handle handle = Open(svg, error);
  if (!handle) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // Pixels the document leaves unpainted have to stay fully transparent.
  SDL_FillRect(surface, nullptr, 0);
  // Cairo draws into the SDL surface's own pixels without a copy: both formats are native 32-bit
  // words with alpha on top. The cairo surface therefore has to be flushed and destroyed before
  // the pixels are read or freed.
  cairo_surface_t* target = cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface->pixels),
                                                                CAIRO_FORMAT_ARGB32, width, height, surface->pitch);
  const bool ok = Render(handle.get(), target, width, height, error);
  cairo_surface_flush(target);
  cairo_surface_destroy(target);
  if (!ok) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  // Goes row by row because the pitch may be larger than width * 4 bytes.
  for (int y = 0; y < height; ++y)
    Unpremultiply(reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch),
                  static_cast<size_t>(width));
  return surface;
}

std::optional<Vec2> SvgNaturalSize(const std::string& svg) {
  Handle handle = Open(svg, nullptr);
  return handle ? NaturalSize(handle.get()) : std::nullopt;
}

}  // namespace pelloran::sdl
