/*
 * Checks where the store keeps its data: which of an option and three environment variables names
 * the directory, and that a store can be created and opened there. The table test sets the
 * variables anew for each row through scoped guards, and the file tests work inside the fixture's
 * temporary directory. The environment and the working directory belong to the whole process, so
 * each guard puts the old state back in its destructor.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "unit/store/StoreFixture.h"

namespace pelloran::testing {
namespace {

// Sets (or, with nothing, unsets) one environment variable for the scope; the old value comes back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied before Apply runs, because setenv may invalidate the pointer getenv gave. A variable
    // that was not set leaves previous_ empty, and the destructor then unsets it again.
    if (const char* old = std::getenv(name)) previous_ = old;
    Apply(value);
  }
  ~ScopedVariable() { Apply(previous_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

  const char* name_;
  std::optional<std::string> previous_;
};

struct DirectoryCase {
  std::optional<std::string> option, pelloranDataDir, xdgDataHome, home;
  std::string expected;
};

// nullopt stands for unset and "" for set but empty; both fall through to the next source, as does
// a relative XDG_DATA_HOME. Only the XDG and HOME results get a subdirectory: "/xdg" gives
// "/xdg/pelloran", while "/env/dir" is used as it is.
const DirectoryCase kDirectoryCases[] = {
    {"/opt/run", "/env/dir", "/xdg", "/home/p", "/opt/run"},
    {std::nullopt, "/env/dir", "/xdg", "/home/p", "/env/dir"},
    {"", "/env/dir", "/xdg", "/home/p", "/env/dir"},
    {std::nullopt, std::nullopt, "/xdg", "/home/p", "/xdg/pelloran"},
    {std::nullopt, "", "/xdg", "/home/p", "/xdg/pelloran"},
    {std::nullopt, std::nullopt, "relative/xdg", "/home/p", "/home/p/.local/share/pelloran"},
    {std::nullopt, std::nullopt, "", "/home/p", "/home/p/.local/share/pelloran"},
    {std::nullopt, std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/pelloran"},
};

TEST(StoreDataDirectoryTest, TheOptionBeatsTheGameVariableBeatsXdgBeatsHome) {
  for (const DirectoryCase& c : kDirectoryCases) {
    SCOPED_TRACE(c.expected);
    const ScopedVariable dataDir("PELLORAN_DATA_DIR", c.pelloranDataDir);
    const ScopedVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
    const ScopedVariable home("HOME", c.home);
    EXPECT_EQ(DataDirectory(c.option), std::filesystem::path(c.expected));
  }
}

using StoreFileTest = StoreFixture;

TEST_F(StoreFileTest, TheStoreFileIsPrefsDbInTheDataDirectoryWhichIsCreated) {
  const auto dataDir = directory_ / "share" / "pelloran";
  EXPECT_EQ(StoreFile(dataDir), dataDir / "prefs.db");
  EXPECT_TRUE(std::filesystem::is_directory(dataDir));
  PrefsStore store;
  EXPECT_TRUE(store.Open(StoreFile(dataDir)));
}

// Runs the scope from another working directory; the old one comes back.
class ScopedWorkingDirectory {
 public:
  explicit ScopedWorkingDirectory(const std::filesystem::path& directory) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  ~ScopedWorkingDirectory() { std::filesystem::current_path(previous_); }
  ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
  ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

TEST_F(StoreFileTest, ARelativeDataDirectoryNamedLikeAUriHoldsTheWholeStore) {
  {
    // Declared before the store, so the store is destroyed first, while its relative path still
    // leads here.
    const ScopedWorkingDirectory inTheTestDirectory(directory_);
    PrefsStore store;
    EXPECT_TRUE(store.Open(StoreFile(DataDirectory("file:abc"))));
    store.SetInt("playerLevel", 3);
  }
  // SQLite can read a name that begins with "file:" as a URI. A single entry here shows that no
  // file of the store landed beside the directory.
  EXPECT_EQ(FileNames(), std::vector<std::string>{"file:abc"});
  PrefsStore store;
  EXPECT_TRUE(store.Open(directory_ / "file:abc" / "prefs.db"));
  EXPECT_EQ(store.GetInt("playerLevel"), 3);
}

}  // namespace
}  // namespace pelloran::testing
