/*
 * Gives each test built on it an empty directory and a captured log, and reads both back for the
 * checks. SetUp discards what an earlier run or test left, and TearDown removes the directory. Log
 * lines move into log_ when a test asks for them, so several questions can be asked about the same
 * lines.
 */
#include "unit/store/StoreFixture.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace pelloran::testing {

void StoreFixture::SetUp() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps test processes that run at the same time out of each other's directories.
  std::string leaf =
      std::string("pelloran-") + test->test_suite_name() + "-" + test->name() + "-" + std::to_string(getpid());
  // Parameterised tests have a slash in their names, which would otherwise make nested
  // directories.
  std::replace(leaf.begin(), leaf.end(), '/', '_');
  directory_ = std::filesystem::path(::testing::TempDir()) / leaf;
  std::filesystem::remove_all(directory_);
  std::filesystem::create_directories(directory_);
  log_.clear();
  Log::TakeLines();
}

void StoreFixture::TearDown() {
  Log::TakeLines();
  std::filesystem::remove_all(directory_);
}

std::unique_ptr<PrefsStore> StoreFixture::OpenStore() {
  auto store = std::make_unique<PrefsStore>();
  EXPECT_TRUE(store->Open(StorePath()));
  return store;
}

std::vector<std::string> StoreFixture::FileNames() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory_)) names.push_back(entry.path().filename());
  // directory_iterator gives no particular order, and tests compare the whole list.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> StoreFixture::MovedAsideFiles() const {
  std::vector<std::string> moved;
  for (const std::string& name : FileNames())
    if (name.find(".corrupt-") != std::string::npos) moved.push_back(name);
  return moved;
}

std::vector<std::string> StoreFixture::LogLinesWith(const std::vector<std::string>& parts) {
  for (std::string& line : Log::TakeLines()) log_.push_back(std::move(line));
  std::vector<std::string> found;
  // A line must contain all the parts, in whatever order; with no parts every line matches.
  for (const std::string& line : log_)
    if (std::all_of(parts.begin(), parts.end(),
                    [&](const std::string& part) { return line.find(part) != std::string::npos; }))
      found.push_back(line);
  return found;
}

void StoreFixture::ForgetLogLines() {
  Log::TakeLines();
  log_.clear();
}

std::string ReadBytes(const std::filesystem::path& file) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace pelloran::testing
