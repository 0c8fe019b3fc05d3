#include <algorithm>

#include "platform/sdl/Renderer.h"

namespace pelloran::sdl {
namespace {

// Half a second of the window's frames: what stood still that long goes into the layer.
constexpr int64_t kSettledFrames = 30;
// Pixels around a moving item in which nothing goes into the layer.
constexpr int kRoom = 16;

}  // namespace

Renderer::~Renderer() {
  if (layer_) SDL_DestroyTexture(layer_);
}

bool Renderer::TakeItem() {
  const size_t item = item_++;
  return !select_ || (item < select_->size() ? (*select_)[item] == selected_ : !selected_);
}

void Renderer::NoteChanges(const std::vector<DrawItem>& next, const std::vector<bool>& changed) {
  std::unordered_map<uint64_t, int64_t> changedAt;
  changedAt.reserve(next.size());
  for (size_t i = 0; i < next.size(); ++i) {
    const auto found = changedAt_.find(next[i].key);
    changedAt[next[i].key] = changed[i] || found == changedAt_.end() ? frame_ : found->second;
  }
  changedAt_ = std::move(changedAt);
}

// The items that have not changed for a while and lie under no item that has: those
// drawn under a moving one are left out, with room for it to move a little.
std::vector<bool> Renderer::SettledItems(const std::vector<DrawItem>& next) const {
  std::vector<bool> settled(next.size(), false);
  std::vector<SDL_Rect> moving;
  for (size_t i = 0; i < next.size(); ++i) {
    const auto found = changedAt_.find(next[i].key);
    const bool still = found != changedAt_.end() && frame_ - found->second >= kSettledFrames;
    const SDL_Rect& bounds = next[i].bounds;
    settled[i] = still && std::none_of(moving.begin(), moving.end(),
                                       [&](const SDL_Rect& m) { return SDL_HasIntersection(&m, &bounds); });
    if (!settled[i] && bounds.w > 0 && bounds.h > 0)
      moving.push_back({bounds.x - kRoom, bounds.y - kRoom, bounds.w + 2 * kRoom, bounds.h + 2 * kRoom});
  }
  return settled;
}

// Brings the layer to hold this frame's settled items: what changed in it (items that
// came into it, left it or changed since) is drawn again there, over black as the
// frame is cleared.
void Renderer::UpdateLayer(const std::vector<DrawItem>& next, SDL_Point size, std::span<GameObject* const> overlays) {
  inLayer_ = SettledItems(next);
  std::vector<DrawItem> layered;
  for (size_t i = 0; i < next.size(); ++i)
    if (inLayer_[i]) layered.push_back(next[i]);
  if (!LayerFits(size)) layered_.clear();
  std::vector<bool> changed;
  DamageRegion damage = FindDamage(layered_, layered, {0, 0, size.x, size.y}, changed);
  GrowToWholeItems(damage, layered, {});
  if (!layer_ || (!damage.empty() && SDL_SetRenderTarget(renderer_, layer_) != 0)) {
    layered_.clear();  // no layer to draw from: the damage is drawn from the bottom
    return inLayer_.assign(next.size(), false);
  }
  if (!damage.empty()) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    ApplyClip(renderer_, std::nullopt);
    for (const SDL_Rect& rect : damage.rects()) SDL_RenderFillRect(renderer_, &rect);
    damage_ = &damage;
    Select(&inLayer_, true);
    Walk(overlays);
    Select(nullptr, true);
    damage_ = nullptr;
    ApplyClip(renderer_, std::nullopt);
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  layered_ = std::move(layered);
}

// A layer of the output's size, all black when it is new (false then); none when SDL cannot make one.
bool Renderer::LayerFits(SDL_Point size) {
  int width = 0, height = 0;
  if (layer_) SDL_QueryTexture(layer_, nullptr, nullptr, &width, &height);
  if (layer_ && width == size.x && height == size.y) return true;
  if (layer_) SDL_DestroyTexture(layer_);
  layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
  if (layer_ && SDL_SetRenderTarget(renderer_, layer_) != 0) {
    SDL_DestroyTexture(layer_);
    layer_ = nullptr;
  }
  if (!layer_) return false;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderTarget(renderer_, nullptr);
  return false;
}

// The damaged rectangles as the layer's items leave them.
void Renderer::CopyLayer() {
  SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(layer_, 255, 255, 255);
  SDL_SetTextureAlphaMod(layer_, 255);
  for (const SDL_Rect& rect : damage_->rects()) SDL_RenderCopy(renderer_, layer_, &rect, &rect);
}

}  // namespace pelloran::sdl
