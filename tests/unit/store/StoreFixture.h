#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"

namespace pelloran::testing {

// Each case gets its own directory under the test temp dir (removed afterwards) and a quiet,
// captured log.
class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path StorePath() const { return directory_ / "prefs.db"; }
  // A store opened on StorePath(); the case fails when it cannot be opened.
  std::unique_ptr<PrefsStore> OpenStore();
  // The names of the files in the directory, sorted.
  std::vector<std::string> FileNames() const;
  // The files a store moved aside as unreadable.
  std::vector<std::string> MovedAsideFiles() const;
  // The log lines of this case so far that contain every one of the parts.
  std::vector<std::string> LogLinesWith(const std::vector<std::string>& parts);
  // Later calls of LogLinesWith see only what is logged from now on.
  void ForgetLogLines();

  std::filesystem::path directory_;

 private:
  QuietLog quiet_;
  std::vector<std::string> log_;
};

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
}  // namespace pelloran::testing
