/*
 * Converts mission ids to comma-joined text and back. Parsing gives up at the first bad piece, so
 * a caller gets a full set or nothing.
 */
#include "missions/MissionIds.h"

#include <algorithm>

namespace pelloran {
namespace {

// A short run of decimal digits, nothing else.
std::optional<int> ParseId(const std::string& piece) {
  // Three digits cap the value at 999, so the sum below cannot overflow.
  if (piece.empty() || piece.size() > 3) return std::nullopt;
  int value = 0;
  for (char c : piece) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::string JoinMissionIds(const std::vector<int>& ids) {
  std::string text;
  for (size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + std::to_string(ids[i]);
  return text;
}

std::optional<std::vector<int>> ParseMissionIds(const std::string& text, int count, int rowCount) {
  std::vector<int> ids;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    // For the last piece comma is npos, and substr clips the huge length to the end of the text.
    // Empty text or a trailing comma yields an empty piece, which ParseId rejects.
    const std::optional<int> id = ParseId(text.substr(start, comma - start));
    if (!id || *id >= rowCount || std::find(ids.begin(), ids.end(), *id) != ids.end()) return std::nullopt;
    ids.push_back(*id);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (static_cast<int>(ids.size()) != count) return std::nullopt;
  return ids;
}

}  // namespace pelloran
