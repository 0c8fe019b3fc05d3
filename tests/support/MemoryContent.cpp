/*
 * Copies a folder of real content files into memory for tests, keeping each file's relative path
 * under one fixed root.
 */
#include "support/MemoryContent.h"

#include <gtest/gtest.h>

namespace pelloran::testing {

ContentInMemory MirrorInMemory(const std::filesystem::path& folder) {
  ContentInMemory content;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::string error;
    auto bytes = ContentFiles().Read(entry.path().string(), &error);
    // An unreadable file fails the test but is still stored, as empty text.
    EXPECT_TRUE(bytes) << error;
    content.Put(kMemoryRoot + "/" + entry.path().lexically_relative(folder).string(), std::move(bytes).value_or(""));
  }
  return content;
}

}  // namespace pelloran::testing
