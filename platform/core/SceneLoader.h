#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace pelloran {

// Builds objects from a scene or prefab file. Either the whole file loads or
// nothing does: the first fault gives one error that names the file, the object
// path and the field.
class SceneLoader {
 public:
  struct Result {
    std::vector<std::unique_ptr<GameObject>> roots;
    std::string error;
    bool ok() const { return error.empty(); }
  };

  // A scene file: {"objects": [...]}.
  static Result LoadScene(const std::filesystem::path& file, const std::filesystem::path& prefabDir);
  // A prefab file: one object.
  static Result LoadPrefab(const std::filesystem::path& file, const std::filesystem::path& prefabDir);
};

}  // namespace pelloran
