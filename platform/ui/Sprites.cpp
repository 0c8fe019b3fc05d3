/*
 * Maps extensionless sprite paths to .svg files in the content directory, so that callers get back
 * either a path that exists or an empty string.
 */
#include "platform/ui/Sprites.h"

#include <set>

#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace pelloran {

std::string Sprites::FileOf(const std::string& path) {
  return (Engine::Get().ContentDirectory() / (path + ".svg")).string();
}

bool Sprites::Exists(const std::string& path) {
  // Two dots anywhere refuse the path, even inside a name such as "a..b".
  if (path.empty() || path.find("..") != std::string::npos) return false;
  return Content::Source().Exists(FileOf(path));
}

std::string Sprites::Load(const std::string& path) {
  if (Exists(path)) return path;
  static std::set<std::string> reported;
  if (reported.insert(path).second) Log::Warning("missing sprite \"" + path + "\"");
  return {};
}

}  // namespace pelloran
