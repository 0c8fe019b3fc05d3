#include "app/Presentation.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/sdl/HeadlessCanvas.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/Window.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/UiLayout.h"

namespace pelloran {
namespace {

void CollectPlaying(GameObject& object, std::vector<Ref<AudioSource>>& playing) {
  if (auto* source = object.GetComponent<AudioSource>(); source && source->isPlaying()) playing.emplace_back(source);
  for (const auto& child : object.children()) CollectPlaying(*child, playing);
}

// The first scene is loaded before the window opens, so sounds that started
// with it (the music) started silently; they start again on the device.
void UseSoundDeviceForPlayingSounds() {
  std::vector<Ref<AudioSource>> playing;
  for (GameObject* root : Engine::Get().Roots()) CollectPlaying(*root, playing);
  if (!sdl::UseSoundDevice()) return;
  for (auto& source : playing)
    if (source) source->Play();
}

}  // namespace

int RunWindow(Session&) {
  std::string error;
  auto window = sdl::Window::Open(&error);
  if (!window) {
    std::fprintf(stderr, "pelloran: %s\n", error.c_str());
    return 1;
  }
  UseSoundDeviceForPlayingSounds();
  window->Run();
  window.reset();
  sdl::CloseSoundDevice();
  return 0;
}

Driver::Screenshot HeadlessScreenshots() {
  // Headless frames are drawn only on request, but scroll contents and slider
  // fills still follow their components every frame, so touches land on what a
  // screenshot would show.
  Engine::Get().SetDrawHook(ApplyUiLayout);
  auto canvas = std::make_shared<std::unique_ptr<sdl::HeadlessCanvas>>();
  return [canvas](const std::string& file, std::string& error) {
    if (!*canvas) {
      *canvas = sdl::HeadlessCanvas::Create(static_cast<int>(kCanvasSize.x), static_cast<int>(kCanvasSize.y), &error);
      if (!*canvas) return false;
      // Later scene changes cross-fade in the screenshots as in the window.
      (*canvas)->FadeSceneChanges();
    }
    (*canvas)->Draw();
    return (*canvas)->SavePng(file, &error);
  };
}

}  // namespace pelloran
