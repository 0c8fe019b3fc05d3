#pragma once
#include <functional>
#include <string>
#include <vector>

namespace pelloran::sdl {

// The pixel width of one line of text at a pixel size.
using MeasureLine = std::function<int(const std::string& line, int pixelSize)>;
// The distance from one baseline to the next at a pixel size.
using LineSkip = std::function<int(int pixelSize)>;

// Lines of a text: broken at '\n', and with wrap also between words where a
// line would grow wider than maxWidth (a single word wider than that stays whole).
std::vector<std::string> BreakLines(const std::string& text, bool wrap, int maxWidth,
                                    const std::function<int(const std::string&)>& measure);

struct TextBlock {
  int pixelSize = 0;
  std::vector<std::string> lines;
  bool fits = true;  // false: even the smallest size overflows, the text is clipped
};

// The largest size from maxSize down to minSize at which the text fits a box
// of width x height pixels; the smallest when none does.
TextBlock FitText(const std::string& text, bool wrap, int width, int height, int maxSize, int minSize,
                  const MeasureLine& measure, const LineSkip& lineSkip);

}  // namespace pelloran::sdl
