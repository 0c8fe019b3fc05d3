#pragma once
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace pelloran::sdl {

// The game's typeface, DejaVu Sans from the fonts-dejavu-core package, opened
// by path and read once, at each pixel size in use (a few dozen at most stay open).
class Fonts {
 public:
  static constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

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
  const std::vector<char>& FileOf(bool bold);
  void DropOldest();

  std::vector<char> files_[2];  // regular and bold, in memory for as long as fonts are open
  std::map<Key, Entry> fonts_;
  uint64_t uses_ = 0;
  bool reported_ = false;
};

}  // namespace pelloran::sdl
