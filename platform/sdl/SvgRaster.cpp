#include "platform/sdl/SvgRaster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstddef>
#include <memory>

namespace pelloran::sdl {
namespace {

struct HandleDeleter {
  void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

Handle Open(const std::string& file, std::string* error) {
  GError* gerror = nullptr;
  Handle handle(rsvg_handle_new_from_file(file.c_str(), &gerror));
  if (!handle && error) *error = gerror ? gerror->message : "cannot read " + file;
  if (gerror) g_error_free(gerror);
  return handle;
}

std::optional<Vec2> NaturalSize(RsvgHandle* handle) {
  gdouble width = 0, height = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && width > 0 && height > 0)
    return Vec2{static_cast<float>(width), static_cast<float>(height)};
  RsvgRectangle ink{}, logical{};
  if (rsvg_handle_get_geometry_for_element(handle, nullptr, &ink, &logical, nullptr) && logical.width > 0)
    return Vec2{static_cast<float>(logical.width), static_cast<float>(logical.height)};
  return std::nullopt;
}

// Renders the document stretched over the whole surface, whatever its aspect.
bool Render(RsvgHandle* handle, cairo_surface_t* target, int width, int height, std::string* error) {
  const auto natural = NaturalSize(handle).value_or(Vec2{static_cast<float>(width), static_cast<float>(height)});
  cairo_t* cr = cairo_create(target);
  cairo_scale(cr, width / natural.x, height / natural.y);
  const RsvgRectangle viewport{0, 0, natural.x, natural.y};
  GError* gerror = nullptr;
  const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
  if (!ok && error) *error = gerror ? gerror->message : "cannot render";
  if (gerror) g_error_free(gerror);
  cairo_destroy(cr);
  return ok;
}

}  // namespace

void Unpremultiply(uint32_t* pixels, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = pixels[i];
    const uint32_t a = p >> 24;
    if (a == 0 || a == 255) continue;
    auto channel = [&](int shift) { return (((p >> shift) & 0xFF) * 255 + a / 2) / a; };
    pixels[i] = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
  }
}

bool FullyOpaque(const SDL_Surface& surface) {
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(surface.pixels) +
                                                        static_cast<ptrdiff_t>(y) * surface.pitch);
    for (int x = 0; x < surface.w; ++x)
      if (row[x] >> 24 != 0xFF) return false;
  }
  return true;
}

SDL_Surface* RasterizeSvg(const std::string& file, int width, int height, std::string* error) {
  if (width <= 0 || height <= 0) {
    if (error) *error = "empty raster size";
    return nullptr;
  }
  Handle handle = Open(file, error);
  if (!handle) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_FillRect(surface, nullptr, 0);
  cairo_surface_t* target = cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface->pixels),
                                                                CAIRO_FORMAT_ARGB32, width, height, surface->pitch);
  const bool ok = Render(handle.get(), target, width, height, error);
  cairo_surface_flush(target);
  cairo_surface_destroy(target);
  if (!ok) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  for (int y = 0; y < height; ++y)
    Unpremultiply(reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch),
                  static_cast<size_t>(width));
  return surface;
}

std::optional<Vec2> SvgNaturalSize(const std::string& file) {
  Handle handle = Open(file, nullptr);
  return handle ? NaturalSize(handle.get()) : std::nullopt;
}

}  // namespace pelloran::sdl
