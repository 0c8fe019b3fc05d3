#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace pelloran {

// Parsed JSON files, kept for the life of the process: the scenes and prefabs that are loaded
// again and again (every player of the simulator, every test, the menu and the games in turn)
// are read (through Content) and parsed once. Each read looks at the file's stamp first and
// parses it again when it changed (size, modification and change times, inode). A file written in the last seconds
// is also compared byte for byte with what was parsed, since two quick writes may carry the
// same time stamp. A file that cannot be read or parsed is never kept: it fails every time.
class DocumentCache {
 public:
  struct Document {
    std::shared_ptr<const nlohmann::json> json;  // empty when the file could not be used
    std::string error;  // then why: "cannot be read", "is not valid JSON: ...", "nests deeper than ..."
  };

  // How long before it is read a file must have been written for its stamp alone to tell a
  // change: longer than any file system's time stamps take to tick.
  static constexpr std::chrono::nanoseconds kSettledAge = std::chrono::seconds(2);

  // The same json pointer is given back for as long as the file stays the same.
  static Document Read(const std::filesystem::path& file);
  static void Clear();
  // Tests that look at the stamps alone set a negative age: every file is then settled at once.
  static void SetSettledAge(std::chrono::nanoseconds age);
};

}  // namespace pelloran
