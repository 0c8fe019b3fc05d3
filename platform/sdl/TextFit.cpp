/*
 * Breaks text into lines and searches for the largest pixel size at which they fit a box. Widths
 * and line skips come in as callbacks, so nothing here touches a font. FitText tries a size
 * through TryAt, which breaks the text anew with BreakLines, since wrap points move as the size
 * changes.
 */
#include "platform/sdl/TextFit.h"

#include <algorithm>
#include <sstream>

namespace pelloran::sdl {
namespace {

void WrapParagraph(const std::string& paragraph, int maxWidth, const std::function<int(const std::string&)>& measure,
                   std::vector<std::string>& lines) {
  std::istringstream words(paragraph);
  std::string word, line;
  while (words >> word) {
    const std::string candidate = line.empty() ? word : line + " " + word;
    // The first word of a line is taken unmeasured, so an overwide word leaves no empty line
    // before it.
    if (!line.empty() && measure(candidate) > maxWidth) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
  }
  // Empty for a blank paragraph, which so keeps its height in the block.
  lines.push_back(line);
}

struct Candidate {
  std::vector<std::string> lines;
  bool fits = false;
};

Candidate TryAt(const std::string& text, bool wrap, int width, int height, int size, const MeasureLine& measure,
                const LineSkip& lineSkip) {
  auto at = [&](const std::string& line) { return measure(line, size); };
  Candidate c{BreakLines(text, wrap, width, at)};
  // A line needs its em height; each further line its line skip.
  const int blockHeight = size + static_cast<int>(c.lines.size() - 1) * lineSkip(size);
  // At size 20 with a skip of 24, three lines take 20 + 2 * 24 = 68 pixels.
  c.fits = blockHeight <= height &&
           std::all_of(c.lines.begin(), c.lines.end(), [&](const std::string& line) { return at(line) <= width; });
  return c;
}

}  // namespace

std::vector<std::string> BreakLines(const std::string& text, bool wrap, int maxWidth,
                                    const std::function<int(const std::string&)>& measure) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string paragraph;
  while (std::getline(in, paragraph)) {
    if (wrap)
      WrapParagraph(paragraph, maxWidth, measure, lines);
    else
      lines.push_back(paragraph);
  }
  // At least one line, so size() - 1 in TryAt cannot wrap below zero.
  if (lines.empty()) lines.emplace_back();
  return lines;
}

TextBlock FitText(const std::string& text, bool wrap, int width, int height, int maxSize, int minSize,
                  const MeasureLine& measure, const LineSkip& lineSkip) {
  // At least 1, so that found == 0 can mean that no size fitted.
  minSize = std::max(1, std::min(minSize, maxSize));
  Candidate best = TryAt(text, wrap, width, height, maxSize, measure, lineSkip);
  if (best.fits) return {maxSize, best.lines, true};
  // Sizes that fit form a range from minSize up: search its top.
  int lo = minSize, hi = maxSize - 1, found = 0;
  // With 10 to 39 left, 24 is tried first; if it fits, 25 to 39 remain.
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    Candidate c = TryAt(text, wrap, width, height, mid, measure, lineSkip);
    if (c.fits) {
      found = mid, best = std::move(c), lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  if (found) return {found, best.lines, true};
  return {minSize, TryAt(text, wrap, width, height, minSize, measure, lineSkip).lines, false};
}

}  // namespace pelloran::sdl
