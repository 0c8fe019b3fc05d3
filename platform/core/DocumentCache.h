#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace pelloran {

// Parsed JSON files, kept for the life of the process: the scenes and prefabs that are loaded
// again and again (every player of the simulator, every test, the menu and the games in turn)
// are read and parsed once. Each read looks at the file on disk first and parses it again when
// it changed (size, modification and change times, inode). A file written in the last seconds
// is also compared byte for byte with what was parsed, since two quick writes may carry the
// same time stamp. A file that cannot be read or parsed is never kept: it fails every time.
class DocumentCache {
 public:
  struct Document {
    std::shared_ptr<const nlohmann::json> json;  // empty when the file could not be used
    std::string error;                           // then why: "cannot be read", "is not valid JSON: ..."
  };

  // The same json pointer is given back for as long as the file stays the same.
  static Document Read(const std::filesystem::path& file);
  static void Clear();
};

}  // namespace pelloran
