#pragma once
#include <optional>
#include <string>
#include <vector>

namespace pelloran {

// The stored form of a mission set's ids: decimal numbers joined by "," in draw order ("3,0,5").
std::string JoinMissionIds(const std::vector<int>& ids);

// The ids of a stored set, or nullopt when the text is not exactly `count` different ids from
// 0 to rowCount - 1 in that form (empty, malformed, out of range, repeated).
std::optional<std::vector<int>> ParseMissionIds(const std::string& text, int count, int rowCount);

}  // namespace pelloran
