#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdl/PointerInput.h"
#include "platform/sdl/PurchaseDialog.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SceneFade.h"
#include "platform/sdl/SharePanel.h"

namespace pelloran::sdl {

// The desktop window: the portrait canvas letterboxed into a resizable window
// (540 x 960 at first), drawn by the software renderer at the window's pixel
// size (crisp on HiDPI screens), 60 frames a second. Mouse and touch tap and
// drag, the keyboard types into the focused input field, Esc is the phone's
// back key, F11 toggles full screen. Frames in which nothing visible changed
// are not drawn (an idle menu costs next to nothing); the game still runs them.
class Window {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  static std::unique_ptr<Window> Open(std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Plays until the window is closed.
  void Run();

 private:
  Window(SDL_Window* window, SDL_Renderer* renderer);
  void Draw();
  void Handle(const SDL_Event& event);
  void HandleKey(SDL_Keycode key);
  void HandlePress(const SDL_MouseButtonEvent& button);
  void FollowFocus();
  Vec2 ToCanvas(int x, int y) const;

  SDL_Window* window_;
  SDL_Renderer* sdl_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<SceneFade> fade_;
  PointerInput pointer_;
  SharePanel share_;
  PurchaseDialog purchase_;
  uint64_t caretSince_ = 0;
  bool drawn_ = false;  // this frame was drawn, so it is presented
  bool quit_ = false;
};

}  // namespace pelloran::sdl
