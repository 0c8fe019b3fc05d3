#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"

namespace pelloran {

class PrefsStore;
class VirtualClock;

// One run of the game: the store, the clock, the random generator and the
// engine with its first scene, set up from the command line.
class Session {
 public:
  explicit Session(const Options& options);
  ~Session();

  // Opens the store and loads the first scene; false with a message when it cannot.
  bool Start(std::string& error);
  // The headless runs' clock; null in the window, which uses the wall clock.
  VirtualClock* virtualClock() const { return clock_.get(); }
  const Options& options() const { return options_; }

 private:
  // --data-dir, or a fresh temporary directory for a driven run or a script told no place.
  std::optional<std::string> DataDirOption();

  Options options_;
  std::filesystem::path temporaryDataDir_;
  std::unique_ptr<PrefsStore> store_;
  std::unique_ptr<VirtualClock> clock_;
};

// Where the scenes, prefabs, sprites and animations are: $PELLORAN_CONTENT_DIR, else beside the
// executable (content/ in the build tree, ../share/pelloran once installed), else where the
// game was installed to.
std::string ContentDirectory();

}  // namespace pelloran
