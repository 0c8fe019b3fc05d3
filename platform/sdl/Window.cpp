#include "platform/sdl/Window.h"

#include <chrono>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdl/BackKey.h"
#include "platform/sdl/SdlSetup.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/purchase/PurchaseService.h"
#include "platform/services/purchase/SandboxStore.h"

namespace pelloran::sdl {
namespace {

// Taken when the program is loaded: the start of "start to first frame".
const auto kProgramStart = std::chrono::steady_clock::now();
constexpr int kFramesPerSecond = 60;
constexpr uint64_t kCaretBlinkMs = 530;

bool DisplayDriver(const std::string& driver) { return driver != "dummy" && driver != "offscreen"; }

int64_t EngineTicks(uint64_t counts) {
  return static_cast<int64_t>(counts * static_cast<uint64_t>(Engine::kTicksPerSecond) / SDL_GetPerformanceFrequency());
}

}  // namespace

std::unique_ptr<Window> Window::Open(std::string* error) {
  if (!InitVideo(error)) return nullptr;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!DisplayDriver(SDL_GetCurrentVideoDriver()) && !(asked && *asked)) {
    if (error) *error = "no display to open a window on (try --screenshots DIR or --headless)";
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow("Pelloran", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                                        kDefaultHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, kDefaultWidth / 2, kDefaultHeight / 2);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    return nullptr;
  }
  return std::unique_ptr<Window>(new Window(window, renderer));
}

Window::Window(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window),
      sdl_(renderer),
      renderer_(std::make_unique<Renderer>(renderer, true)),
      fade_(std::make_unique<SceneFade>(*renderer_)) {
  // Present in step with the display where the renderer can; the loop paces itself anyway.
  SDL_RenderSetVSync(sdl_, 1);
  // SDL starts with the keyboard sending text; only a focused input field wants it.
  SDL_StopTextInput();
  Engine::Get().SetDrawHook([this] { Draw(); });
  ShareSheet::SetPresenter([this](const std::string& subject, const std::string& text) { share_.Show(subject, text); });
  if (SandboxStore* sandbox = PurchaseService::Sandbox())
    sandbox->SetPresenter(
        [this](const Product& product, PurchaseDialog::Choose choose) { purchase_.Show(product, std::move(choose)); });
}

Window::~Window() {
  ShareSheet::SetPresenter(nullptr);
  if (SandboxStore* sandbox = PurchaseService::Sandbox()) sandbox->SetPresenter(nullptr);
  Engine::Get().SetDrawHook(nullptr);
  fade_.reset();
  renderer_.reset();
  SDL_DestroyRenderer(sdl_);
  SDL_DestroyWindow(window_);
}

// A frame that would look like the one on screen is neither drawn nor presented.
void Window::Draw() {
  const bool caretOn = (SDL_GetTicks64() - caretSince_) / kCaretBlinkMs % 2 == 0;
  GameObject* overlays[2];
  size_t count = 0;
  if (share_.visible()) overlays[count++] = &share_.root();
  if (purchase_.visible()) overlays[count++] = &purchase_.root();
  if (fade_->Showing()) renderer_->Invalidate();
  drawn_ = renderer_->DrawChangedFrame({caretOn}, {overlays, count});
  if (drawn_) fade_->DrawOver();
}

void Window::Run() {
  const uint64_t period = SDL_GetPerformanceFrequency() / kFramesPerSecond;
  uint64_t frameStart = SDL_GetPerformanceCounter();
  int64_t frameTicks = Engine::kTicksPerSecond / kFramesPerSecond;
  bool first = true;
  while (!quit_) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    if (quit_) break;
    drawn_ = false;
    Engine::Get().Frame(frameTicks);
    if (drawn_) SDL_RenderPresent(sdl_);
    if (first && drawn_) {
      const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProgramStart);
      Log::Info("first frame shown " + std::to_string(static_cast<int>(ms.count())) + " ms after start");
      first = false;
    }
    const uint64_t busy = SDL_GetPerformanceCounter() - frameStart;
    if (busy < period) SDL_Delay(static_cast<Uint32>((period - busy) * 1000 / SDL_GetPerformanceFrequency()));
    const uint64_t now = SDL_GetPerformanceCounter();
    // The real frame time: the engine keeps its fixed step and bounds the catch-up.
    frameTicks = EngineTicks(now - frameStart);
    frameStart = now;
  }
}

Vec2 Window::ToCanvas(int x, int y) const {
  int windowW = 1, windowH = 1, pixelsW = 1, pixelsH = 1;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  SDL_GetRendererOutputSize(sdl_, &pixelsW, &pixelsH);
  const Vec2 pixel{static_cast<float>(x) * pixelsW / windowW, static_cast<float>(y) * pixelsH / windowH};
  return renderer_->view().Inverse().Apply(pixel);
}

void Window::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      // Uncovered, resized, shown again or moved to another screen: what was presented may be gone.
      renderer_->Invalidate();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) HandlePress(event.button);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.state & SDL_BUTTON_LMASK) pointer_.Move(ToCanvas(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      pointer_.Release(ToCanvas(event.button.x, event.button.y));
      FollowFocus();
      break;
    case SDL_TEXTINPUT:
      TypeText(event.text.text);
      caretSince_ = SDL_GetTicks64();
      break;
    case SDL_KEYDOWN:
      HandleKey(event.key.keysym.sym);
      break;
    default:
      break;
  }
}

void Window::HandlePress(const SDL_MouseButtonEvent& button) {
  const Vec2 point = ToCanvas(button.x, button.y);
  // The share panel and the purchase dialog are modal: the game under them gets no input.
  if (purchase_.visible()) return purchase_.Tap(point);
  if (share_.visible()) return share_.Tap(point);
  pointer_.Press(point);
}

void Window::HandleKey(SDL_Keycode key) {
  if (key == SDLK_F11) {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else if (key == SDLK_ESCAPE) {
    // Like a phone's back key: the purchase dialog (cancelled), the share panel, then the
    // keyboard, then the top-most popup.
    if (purchase_.visible())
      purchase_.Cancel();
    else if (share_.visible())
      share_.Hide();
    else if (FocusedField())
      Focus(nullptr);
    else
      PressBackKey();
    FollowFocus();
  } else if (key == SDLK_BACKSPACE) {
    Backspace();
    caretSince_ = SDL_GetTicks64();
  } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
    Focus(nullptr);
    FollowFocus();
  }
}

// The keyboard sends text only while an input field has the focus.
void Window::FollowFocus() {
  if (FocusedField()) {
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
    caretSince_ = SDL_GetTicks64();
  } else if (SDL_IsTextInputActive()) {
    SDL_StopTextInput();
  }
}

}  // namespace pelloran::sdl
