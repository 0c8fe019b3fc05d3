#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Fields.h"

namespace pelloran {

// A fault in a scene or prefab file; `where` is the object path, `what` says which field and why.
struct LoadError {
  std::string where;
  std::string what;
};

// The objects of a scene or prefab file with every prefab laid out: each object starts as its
// prefab (itself laid out the same way) with the object's own keys over it, down to the last
// child. What the objects' keys mean is checked when they are built, not here.
struct ExpandedFile {
  std::string key;  // the file, its prefab folder and its kind: one laid-out file per key
  std::vector<Json> roots;
  // Every file the roots were made from, with the document read from it.
  std::vector<std::pair<std::filesystem::path, std::shared_ptr<const Json>>> sources;
};

class PrefabExpander {
 public:
  // A scene's document holds {"objects": [...]}, checked by the caller; a prefab's is one object.
  enum class Kind { Scene, Prefab };

  // The objects of `document`, the parsed content of `file`, laid out; kept for as long as none
  // of the files they were made from changes on disk. Throws LoadError.
  static std::shared_ptr<const ExpandedFile> Expand(const std::filesystem::path& file,
                                                    const std::shared_ptr<const Json>& document, Kind kind,
                                                    const std::filesystem::path& prefabDir);
};

}  // namespace pelloran
