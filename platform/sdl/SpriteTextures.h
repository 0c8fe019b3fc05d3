#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "platform/core/Math.h"

namespace pelloran::sdl {

// A sprite's texture, and the rectangle of it in which every pixel is opaque (found
// once, when it is rasterised): drawn at full alpha, that part is copied instead of blended.
struct SpriteTexture {
  SDL_Texture* texture = nullptr;
  SDL_Rect opaque{};
};

// Sprites rasterised once per (path, pixel size) and kept as textures while
// they are drawn. A missing sprite gives no texture and is logged once.
class SpriteTextures {
 public:
  // With settleSizes, a sprite whose size keeps changing (a pulse, a pop-in)
  // is drawn scaled from a texture it already has; it is rasterised at its new
  // size once that size has held for a few frames. Without, every size is exact.
  SpriteTextures(SDL_Renderer* renderer, bool settleSizes);
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // No texture for a missing sprite or an empty size.
  SpriteTexture Get(const std::string& path, int width, int height);
  // Whether Get would give the sprite's own raster of that size (or, for a missing
  // sprite, nothing) without rasterising; a raster found counts as drawn this frame.
  bool Ready(const std::string& path, int width, int height);
  // The sprite's own size in its units; empty for a missing sprite.
  std::optional<Vec2> NaturalSize(const std::string& path);
  // Frees the textures that were not drawn for a while.
  void EndFrame();

  // A sprite was lately drawn scaled from another size and waits to be rasterised
  // at its own: the next frames look better even if nothing else changes.
  bool settling() const { return !requests_.empty(); }
  size_t textureCount() const { return textures_.size(); }
  size_t rasterCount() const { return rasters_; }

 private:
  using Key = std::tuple<std::string, int, int>;
  struct Entry {
    SpriteTexture sprite;
    int64_t lastUsed = 0;
  };
  struct Source {
    bool exists = false;
    std::string file;
    std::optional<Vec2> natural;
  };
  struct Request {
    int64_t lastFrame = 0;
    int frames = 0;
  };

  const Source& SourceOf(const std::string& path);
  bool ShouldRasterNow(const Key& key);
  SpriteTexture Nearest(const std::string& path, int width, int height);
  SpriteTexture Raster(const Key& key, const Source& source);

  SDL_Renderer* renderer_;
  bool settleSizes_;
  int64_t frame_ = 0;
  size_t rasters_ = 0;
  std::map<std::string, Source> sources_;
  std::map<Key, Entry> textures_;
  std::map<Key, Request> requests_;
};

}  // namespace pelloran::sdl
