/*
 * Turns SVG sprites into SDL textures and keeps them by path and pixel size. Get looks for the
 * exact raster first; when it is missing, ShouldRasterNow decides between making it at once
 * through Raster and borrowing the one Nearest finds. Prepare goes straight to Raster and pins the
 * result against eviction. They share a frame counter, a byte count and a per-frame pixel
 * allowance; EndFrame advances the first, trims textures by the second and refills the third, so
 * it has to run once after each frame's draws.
 */
#include "platform/sdl/SpriteTextures.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/core/Content.h"
#include "platform/core/Log.h"
#include "platform/sdl/SvgRaster.h"
#include "platform/ui/Sprites.h"

namespace pelloran::sdl {
namespace {

// About two seconds of frames in the window.
constexpr int64_t kUnusedFrames = 120;
// A new size must hold this many consecutive frames before it is rasterised.
constexpr int kSettleFrames = 3;
// Pixels a frame may rasterise for sizes that settled: one character's frame (librsvg takes
// about 3.5 ms for 320 x 320 pixels). A larger raster (a banner, a background) waits for a
// size that stays, not a tween's.
constexpr long kRasterPixelsPerFrame = 330 * 330;
// Half a second of the window's frames: a size held this long is rasterised whatever it costs.
constexpr int kStayingFrames = 30;

long Pixels(int width, int height) { return static_cast<long>(width) * height; }

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, bool settleSizes, size_t keptBytes)
    : renderer_(renderer), settleSizes_(settleSizes), keptBytes_(keptBytes), rasterRoom_(kRasterPixelsPerFrame) {}

SpriteTextures::~SpriteTextures() {
  for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.sprite.texture);
}

// The outcome is cached even when it is a failure, so a bad path is not read again. References
// into a std::map survive later insertions, which lets callers hold the result while Raster runs.
const SpriteTextures::Source& SpriteTextures::SourceOf(const std::string& path) {
  auto it = sources_.find(path);
  if (it != sources_.end()) return it->second;
  Source source;
  source.exists = !Sprites::Load(path).empty();
  if (source.exists) {
    std::string error;
    auto svg = Content::Read(Sprites::FileOf(path), &error);
    source.exists = svg.has_value();
    if (!svg) Log::Error("sprite \"" + path + "\" cannot be drawn: " + error);
    source.svg = std::move(svg).value_or("");
    source.natural = SvgNaturalSize(source.svg);
  }
  return sources_.emplace(path, std::move(source)).first->second;
}

std::optional<Vec2> SpriteTextures::NaturalSize(const std::string& path) { return SourceOf(path).natural; }

SpriteTexture SpriteTextures::Get(const std::string& path, int width, int height, const void* owner) {
  if (width <= 0 || height <= 0) return {};
  const Source& source = SourceOf(path);
  if (!source.exists) return {};
  const Key key{path, width, height};
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastUsed = frame_;
    return it->second.sprite;
  }
  // With no raster of any size to borrow, the sprite is rasterised at once, settled or not, rather
  // than left out of the frame.
  if (!ShouldRasterNow(key, owner))
    if (const SpriteTexture nearest = Nearest(path, width, height); nearest.texture) return nearest;
  return Raster(key, source);
}

void SpriteTextures::Prepare(const std::string& path, int width, int height) {
  const size_t bytes = static_cast<size_t>(Pixels(width, height)) * 4;
  // With the default budget of 48 MiB, 24 MiB may be pinned: 61 rasters of 320 x 320 pixels at
  // 409600 bytes each.
  if (width <= 0 || height <= 0 || preparedBytes_ + bytes > keptBytes_ / 2) return;
  const Source& source = SourceOf(path);
  if (!source.exists) return;
  const Key key{path, width, height};
  auto it = textures_.find(key);
  if (it == textures_.end() && Raster(key, source).texture) it = textures_.find(key);
  // A raster that is already pinned must not add its bytes a second time.
  if (it == textures_.end() || it->second.prepared) return;
  it->second.prepared = true;
  preparedBytes_ += bytes;
}

void SpriteTextures::ReleasePrepared() {
  for (auto& [key, entry] : textures_) entry.prepared = false;
  preparedBytes_ = 0;
}

bool SpriteTextures::Ready(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0 || !SourceOf(path).exists) return true;
  const auto it = textures_.find(Key{path, width, height});
  if (it == textures_.end()) return false;
  it->second.lastUsed = frame_;
  return true;
}

SDL_Rect SpriteTextures::OpaqueOf(const std::string& path, int width, int height) const {
  const auto it = textures_.find(Key{path, width, height});
  return it == textures_.end() ? SDL_Rect{} : it->second.sprite.opaque;
}

bool SpriteTextures::ShouldRasterNow(const Key& key, const void* owner) {
  if (!settleSizes_) return true;
  const auto& [path, width, height] = key;
  Request& request = requests_[{owner, path}];
  const bool same = request.width == width && request.height == height;
  // Counts a frame once, however often the owner asks in it. One size asked for in frames 10, 11
  // and 12 counts 1, 2, 3 and may be rasterised in frame 12; another size or a skipped frame
  // starts again at 1.
  if (request.lastFrame != frame_ || !same)
    request.frames = same && request.lastFrame >= frame_ - 1 ? request.frames + (request.lastFrame != frame_) : 1;
  request.width = width, request.height = height, request.lastFrame = frame_;
  return request.frames >= kStayingFrames || (request.frames >= kSettleFrames && Pixels(width, height) <= rasterRoom_);
}

// The texture of the same sprite whose area is closest to the wanted one.
SpriteTexture SpriteTextures::Nearest(const std::string& path, int width, int height) {
  Entry* best = nullptr;
  long bestDistance = 0;
  // Keys sort by path first, so a sprite's rasters lie side by side, starting at the smallest
  // possible key for its path.
  for (auto it = textures_.lower_bound(Key{path, 0, 0}); it != textures_.end() && std::get<0>(it->first) == path;
       ++it) {
    const long distance = std::labs(static_cast<long>(std::get<1>(it->first)) * std::get<2>(it->first) -
                                    static_cast<long>(width) * height);
    if (!best || distance < bestDistance) best = &it->second, bestDistance = distance;
  }
  if (!best) return {};
  // Counts as drawn, so a borrowed raster is not evicted while it stands in for another size.
  best->lastUsed = frame_;
  return best->sprite;
}

SpriteTexture SpriteTextures::Raster(const Key& key, const Source& source) {
  std::string error;
  SDL_Surface* surface = RasterizeSvg(source.svg, std::get<1>(key), std::get<2>(key), &error);
  if (!surface) {
    Log::Error("sprite \"" + std::get<0>(key) + "\" cannot be drawn: " + error);
    // Later calls for any size of this sprite now stop at the exists check, which keeps the error
    // from being logged every frame.
    sources_[std::get<0>(key)].exists = false;
    return {};
  }
  const SpriteTexture made{SDL_CreateTextureFromSurface(renderer_, surface), OpaqueCore(*surface)};
  SDL_FreeSurface(surface);
  if (!made.texture) return {};
  SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
  ++rasters_;
  // Every raster is charged, also those made without a check of the room, so the value can drop
  // below zero; settled sizes then wait for the next frame.
  rasterRoom_ -= Pixels(std::get<1>(key), std::get<2>(key));
  bytes_ += static_cast<size_t>(std::get<1>(key)) * std::get<2>(key) * 4;
  textures_[key] = Entry{made, frame_};
  return made;
}

void SpriteTextures::Free(std::map<Key, Entry>::iterator it) {
  // Must mirror the sum in Raster, and read the key before erase destroys it.
  bytes_ -= static_cast<size_t>(std::get<1>(it->first)) * std::get<2>(it->first) * 4;
  SDL_DestroyTexture(it->second.sprite.texture);
  textures_.erase(it);
}

void SpriteTextures::EndFrame() {
  ++frame_;
  rasterRoom_ = kRasterPixelsPerFrame;
  // A request last made in frame 10 survives the end of that frame (11 - 10 = 1) and goes at the
  // end of frame 11 if it was not repeated. An exact hit in Get makes no request, so settled
  // sprites drop out here.
  std::erase_if(requests_, [&](const auto& item) { return frame_ - item.second.lastFrame > 1; });
  if (bytes_ <= keptBytes_) return;
  std::vector<std::map<Key, Entry>::iterator> unused;
  for (auto it = textures_.begin(); it != textures_.end(); ++it)
    if (!it->second.prepared && frame_ - it->second.lastUsed > kUnusedFrames) unused.push_back(it);
  std::sort(unused.begin(), unused.end(),
            [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
  // Erasing from a std::map leaves its other iterators valid, so the sorted list can be walked
  // while Free removes entries.
  for (auto it : unused) {
    if (bytes_ <= keptBytes_) break;
    Free(it);
  }
}

}  // namespace pelloran::sdl
