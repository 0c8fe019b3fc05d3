#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "platform/store/PrefsStore.h"

// Helpers for the tests of the desktop save backend, which reach into its files.
namespace pelloran::testing {

// Runs SQL on the file through a connection of its own, outside the store.
void ExecSql(const std::filesystem::path& file, const std::string& sql);
// A run of the game on `file` that makes `changes` while the disk is full, so that only the journal
// takes them, and then dies without closing the store. The case fails when a change missed the
// journal or reached the store file.
void WriteWhileTheDiskIsFullAndDie(const std::filesystem::path& file, const std::function<void(PrefsStore&)>& changes);

}  // namespace pelloran::testing
