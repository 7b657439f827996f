#pragma once
// The preference store's file as a file: checks made before SQLite opens it, the name it
// is moved aside under, and what a rollback journal beside it would do.

#include <cstdint>
#include <string>

namespace StoreFile {

// Marks a store file as ours ("DFLX" in the SQLite header's application id).
constexpr int32_t APPLICATION_ID = 0x44464C58;

// Why path cannot be given to hold the store, in a few words ("is a folder", "is not a
// SQLite store"); empty when it can: missing, empty, or a SQLite file of ours. Reads at
// most the file's header; never creates, locks or changes anything. A file with a
// journal beside it is left to the store's open, which rolls the journal back first.
std::string Refusal(const std::string& path);

// Whether path is a regular file (symlinks followed) or does not exist at all.
bool IsRegularOrMissing(const std::string& path);

// A free name to move path aside under: "<path>.corrupt-N" for the first N from 1 that
// is free, the file name shortened when the suffix would make it too long. Empty when no
// name is free after a bounded number of tries.
std::string FreeAsideName(const std::string& path, const std::string& suffix);

// Whether another process holds SQLite's write lock on the file (a journal beside it is
// then that process's live one, not a hot journal to roll back).
bool WriteLockedByAnother(const std::string& path);

}  // namespace StoreFile
