#include "platform/sdl/Fonts.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace pelloran::sdl {
namespace {

constexpr size_t kMaxOpenFonts = 64;

// The build tree's content is the source tree's, which holds no font: there the build's own
// copy is read, beside the game or one folder above the tests and benchmarks.
std::vector<std::filesystem::path> BuildTreeFonts(const char* file) {
  std::error_code ec;
  const auto executableDir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  if (ec) return {};
  return {executableDir / file, executableDir.parent_path() / file};
}

// The font's bytes, or empty with the reason for the first place looked at in SDL_ttf's error.
std::string ReadFont(const char* file) {
  std::string error;
  if (auto bytes = Content::Read((Engine::Get().ContentDirectory() / file).string(), &error)) return std::move(*bytes);
  for (const auto& copy : BuildTreeFonts(file))
    if (auto bytes = Content::Read(copy.string(), nullptr)) return std::move(*bytes);
  TTF_SetError("%s", error.c_str());
  return {};
}

}  // namespace

Fonts::~Fonts() {
  for (auto& [key, entry] : fonts_) TTF_CloseFont(entry.font);
}

TTF_Font* Fonts::Get(bool bold, int pixelSize, int outline) {
  const Key key{bold, std::max(1, pixelSize), std::max(0, outline)};
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    it->second.lastUse = ++uses_;
    return it->second.font;
  }
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  const std::string& file = FileOf(bold);
  TTF_Font* font = file.empty() ? nullptr
                                : TTF_OpenFontRW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1,
                                                 std::get<1>(key));
  if (!font) {
    if (!reported_) Log::Error(std::string("text cannot be drawn: ") + TTF_GetError());
    reported_ = true;
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  TTF_SetFontOutline(font, std::get<2>(key));
  if (fonts_.size() >= kMaxOpenFonts) DropOldest();
  fonts_[key] = Entry{font, ++uses_};
  return font;
}

// Read once: a font opened on its file would read and seek it for every glyph it loads.
const std::string& Fonts::FileOf(bool bold) {
  std::string& file = files_[bold ? 1 : 0];
  if (file.empty()) file = ReadFont(bold ? kBoldFile : kRegularFile);
  return file;
}

void Fonts::DropOldest() {
  auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                 [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
  TTF_CloseFont(oldest->second.font);
  fonts_.erase(oldest);
}

int Fonts::LineWidth(const std::string& line, bool bold, int pixelSize) {
  int w = 0, h = 0;
  TTF_Font* font = Get(bold, pixelSize);
  if (!font || line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
  return w;
}

int Fonts::LineSkip(bool bold, int pixelSize) {
  TTF_Font* font = Get(bold, pixelSize);
  return font ? TTF_FontLineSkip(font) : pixelSize;
}

}  // namespace pelloran::sdl
