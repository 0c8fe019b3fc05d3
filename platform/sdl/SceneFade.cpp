/*
 * Keeps a picture of the scene being left and lays it over the new scene's frames while it fades.
 * The engine's scene-leaving event runs TakePicture while the old scene can still be drawn;
 * DrawOver then reads the clip's alpha for the time passed and releases the picture at the end. A
 * non-null picture_ means that a fade is running and that clip_ is loaded.
 */
#include "platform/sdl/SceneFade.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/sdl/Renderer.h"
#include "platform/time/Time.h"

namespace pelloran::sdl {

SceneFade::SceneFade(Renderer& renderer, std::string controller, std::string state)
    : renderer_(renderer), controller_(std::move(controller)), state_(std::move(state)) {
  listener_ = Engine::Get().SubscribeSceneLeaving([this] { TakePicture(); });
}

SceneFade::~SceneFade() {
  // Unsubscribed first, because the callback holds this object.
  Engine::Get().UnsubscribeSceneLeaving(listener_);
  Release();
}

void SceneFade::Release() {
  if (picture_) SDL_DestroyTexture(picture_);
  picture_ = nullptr;
}

// The old scene drawn as the player last saw it, into a texture the size of the output.
void SceneFade::TakePicture() {
  // Loaded at the first scene change and kept; without a clip the scene changes with no fade.
  if (!clip_) clip_ = AnimationClip::Load(controller_, state_);
  if (!clip_) return;
  SDL_Renderer* sdl = renderer_.sdl();
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(sdl, &width, &height);
  // A scene change during a fade drops the earlier picture and starts anew.
  Release();
  picture_ = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!picture_) return;
  SDL_Texture* screen = SDL_GetRenderTarget(sdl);
  SDL_SetRenderTarget(sdl, picture_);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  renderer_.DrawFrame();
  SDL_SetRenderTarget(sdl, screen);
  SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_BLEND);
  takenAt_ = Time::Now();
  // The picture on screen is the old scene's, whatever the new scene's frame hashes to.
  renderer_.Invalidate();
}

void SceneFade::DrawOver() {
  if (!picture_) return;
  const double since = Time::Now().SecondsSince(takenAt_);
  // A negative time means the clock was set back; the fade ends rather than waiting for it to
  // catch up.
  if (since < 0 || since >= clip_->Length()) return Release();
  const float alpha = std::clamp(clip_->PoseAt(static_cast<float>(since)).alpha, 0.0f, 1.0f);
  SDL_SetTextureAlphaMod(picture_, static_cast<Uint8>(alpha * 255 + 0.5f));
  // A clip left by the frame would cut the picture, which covers the whole output.
  SDL_RenderSetClipRect(renderer_.sdl(), nullptr);
  SDL_RenderCopy(renderer_.sdl(), picture_, nullptr, nullptr);
}

}  // namespace pelloran::sdl
