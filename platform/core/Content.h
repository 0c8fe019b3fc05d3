#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace pelloran {

// What tells that a content file changed without reading it again.
struct ContentStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modified = 0;  // nanoseconds since the epoch
  int64_t changed = 0;
  bool operator==(const ContentStamp&) const = default;
};

// Where the game's content files come from: scenes, prefabs, animation controllers, sprites,
// fonts, the store's catalogue and the settings. A content path names a file as the game does,
// its content directory joined with the file's place in it ("content/scenes/MainScene.json").
class ContentSource {
 public:
  virtual ~ContentSource() = default;
  // The file's bytes; nullopt, with "<path>: cannot be read" in *error, when there are none.
  virtual std::optional<std::string> Read(const std::string& path, std::string* error) const = 0;
  // The stamp of a file there is; nullopt when there is none.
  virtual std::optional<ContentStamp> StampOf(const std::string& path) const = 0;
  bool Exists(const std::string& path) const { return StampOf(path).has_value(); }
};

// The desktop's content: regular files, read by their paths.
class ContentFiles final : public ContentSource {
 public:
  std::optional<std::string> Read(const std::string& path, std::string* error) const override;
  std::optional<ContentStamp> StampOf(const std::string& path) const override;
};

// Content held in memory (a packed or preloaded file system, a test's own files). Every Put
// gives the file a new stamp, so what was parsed of its old bytes is parsed again.
class ContentInMemory final : public ContentSource {
 public:
  void Put(const std::string& path, std::string bytes);
  void Remove(const std::string& path) { files_.erase(path); }
  std::optional<std::string> Read(const std::string& path, std::string* error) const override;
  std::optional<ContentStamp> StampOf(const std::string& path) const override;

 private:
  struct File {
    std::string bytes;
    uint64_t version = 0;
  };
  std::map<std::string, File> files_;
  uint64_t versions_ = 0;
};

// The source every content read goes through, reachable from anywhere like the preferences store.
class Content {
 public:
  static void Use(const ContentSource* source);  // not owned; nullptr goes back to the files
  static const ContentSource& Source();
  static std::optional<std::string> Read(const std::string& path, std::string* error) {
    return Source().Read(path, error);
  }
};

}  // namespace pelloran
