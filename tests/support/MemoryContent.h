#pragma once
#include <filesystem>
#include <string>

#include "platform/core/Content.h"

namespace pelloran::testing {

// Where a test's content in memory lives: no such folder exists on disk, so whatever loads
// from there came through the content source.
inline const std::string kMemoryRoot = "/pelloran-memory/content";

// Every file under a folder, held under kMemoryRoot by the same relative path.
ContentInMemory MirrorInMemory(const std::filesystem::path& folder);

}  // namespace pelloran::testing
