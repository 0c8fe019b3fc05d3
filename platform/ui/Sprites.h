#pragma once
#include <string>

namespace pelloran {

// Sprite assets by path under content/ ("Sprites/Avatars/avatar3" is
// content/Sprites/Avatars/avatar3.svg), read through Content. A missing sprite is logged once.
class Sprites {
 public:
  static bool Exists(const std::string& path);
  // The sprite for a path, or an empty one (logged once) when no such file exists.
  static std::string Load(const std::string& path);
  // The sprite's content path.
  static std::string FileOf(const std::string& path);
};

}  // namespace pelloran
