#include "platform/sdl/Fonts.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace pelloran::sdl {
namespace {

constexpr size_t kMaxOpenFonts = 32;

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
  TTF_Font* font = TTF_OpenFont(bold ? kBoldFile : kRegularFile, std::get<1>(key));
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
