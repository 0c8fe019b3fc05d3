#pragma once
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace pelloran::sdl {

// The game's typeface, DejaVu Sans, which ships in the content's fonts/ folder (the build copies
// it there from the fonts-dejavu-core package). Each file is read once, through Content, and
// opened at each pixel size in use (a few dozen at most stay open).
class Fonts {
 public:
  static constexpr const char* kRegularFile = "fonts/DejaVuSans.ttf";
  static constexpr const char* kBoldFile = "fonts/DejaVuSans-Bold.ttf";

  Fonts() = default;
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Null (logged once) when the font file cannot be opened.
  TTF_Font* Get(bool bold, int pixelSize, int outline = 0);
  // The pixel width of one line (0 when the font is missing), and the distance between baselines.
  int LineWidth(const std::string& line, bool bold, int pixelSize);
  int LineSkip(bool bold, int pixelSize);

 private:
  using Key = std::tuple<bool, int, int>;
  struct Entry {
    TTF_Font* font = nullptr;
    uint64_t lastUse = 0;
  };
  const std::string& FileOf(bool bold);
  void DropOldest();

  std::string files_[2];  // regular and bold, in memory for as long as fonts are open
  std::map<Key, Entry> fonts_;
  uint64_t uses_ = 0;
  bool reported_ = false;
};

}  // namespace pelloran::sdl
