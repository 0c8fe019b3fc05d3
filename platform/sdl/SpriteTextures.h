#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "platform/core/Math.h"

namespace pelloran::sdl {

// A sprite's texture, and the rectangle of it in which every pixel is opaque (found
// once, when it is rasterised): drawn at full alpha, that part is copied instead of blended.
struct SpriteTexture {
  SDL_Texture* texture = nullptr;
  SDL_Rect opaque{};
};

// Sprites rasterised once per (path, pixel size) and kept as textures while
// they are drawn, and after that for as long as they fit a budget of memory. A
// missing sprite gives no texture and is logged once.
class SpriteTextures {
 public:
  // Textures not drawn for two seconds are kept while all of them hold at most this.
  static constexpr size_t kKeptBytes = 48u << 20;

  // With settleSizes, a sprite whose size keeps changing (a pulse, a pop-in)
  // is drawn scaled from a texture it already has; it is rasterised at its new
  // size once it has held that size for a few frames, in a frame that has room for
  // it (a large one waits until it has held for half a second). Without, every size
  // is exact.
  SpriteTextures(SDL_Renderer* renderer, bool settleSizes, size_t keptBytes = kKeptBytes);
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // No texture for a missing sprite or an empty size. `owner` is what draws it (an
  // image, a sprite renderer): a size is held when the same owner keeps it.
  SpriteTexture Get(const std::string& path, int width, int height, const void* owner = nullptr);
  // Whether Get would give the sprite's own raster of that size (or, for a missing
  // sprite, nothing) without rasterising; a raster found counts as drawn this frame.
  bool Ready(const std::string& path, int width, int height);
  // The opaque part of the sprite's raster of that size; empty when it has none yet.
  SDL_Rect OpaqueOf(const std::string& path, int width, int height) const;
  // Rasterises the sprite at that size now unless it has that raster, and keeps it
  // whatever the budget until ReleasePrepared: a character's frames are ready before
  // they show. Prepared rasters hold at most half the budget; beyond, nothing is prepared.
  void Prepare(const std::string& path, int width, int height);
  // The prepared rasters are freed like any other from now on.
  void ReleasePrepared();
  // The sprite's own size in its units; empty for a missing sprite.
  std::optional<Vec2> NaturalSize(const std::string& path);
  // Frees the textures that were not drawn for a while, the oldest first, while all of
  // them hold more than the budget.
  void EndFrame();

  // A sprite was lately drawn scaled from another size and waits to be rasterised
  // at its own: the next frames look better even if nothing else changes.
  bool settling() const { return !requests_.empty(); }
  size_t textureCount() const { return textures_.size(); }
  size_t rasterCount() const { return rasters_; }
  size_t bytes() const { return bytes_; }

 private:
  using Key = std::tuple<std::string, int, int>;
  struct Entry {
    SpriteTexture sprite;
    int64_t lastUsed = 0;
    bool prepared = false;
  };
  struct Source {
    bool exists = false;
    std::string svg;  // the file's bytes, read once for every size it is rasterised at
    std::optional<Vec2> natural;
  };
  // The size an owner last drew a sprite at, and for how many consecutive frames.
  struct Request {
    int width = 0, height = 0;
    int64_t lastFrame = 0;
    int frames = 0;
  };

  const Source& SourceOf(const std::string& path);
  bool ShouldRasterNow(const Key& key, const void* owner);
  void Free(std::map<Key, Entry>::iterator it);
  SpriteTexture Nearest(const std::string& path, int width, int height);
  SpriteTexture Raster(const Key& key, const Source& source);

  SDL_Renderer* renderer_;
  bool settleSizes_;
  size_t keptBytes_;
  int64_t frame_ = 0;
  size_t rasters_ = 0;
  size_t bytes_ = 0;
  size_t preparedBytes_ = 0;
  long rasterRoom_;  // pixels that may still be rasterised this frame for sizes that settled
  std::map<std::string, Source> sources_;
  std::map<Key, Entry> textures_;
  std::map<std::pair<const void*, std::string>, Request> requests_;
};

}  // namespace pelloran::sdl
