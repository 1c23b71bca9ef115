// What the atomic file and its commit share: the test's failure points and
// the small file-system steps both take.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/storage/atomic_file.h"

namespace plat::atomic {

// True when a test asked for this pass through step to fail (a test that
// asked for a kill does not come back).
bool Injected(AtomicStep step);

std::string DirectoryOf(const std::string& target);
std::string LeafOf(const std::string& target);
// Makes renames and removals in dir durable; a failure changes no outcome.
void SyncDirectory(const std::string& dir);
bool Exists(const std::string& path);

// Reserves size bytes of fd's file without changing its length where the file
// system can, so later writes up to size cannot run out of space.
bool ReserveSpace(int fd, std::size_t size);
// Writes bytes from offset 0, cuts the file there and syncs it. Each block
// passes the Overwrite failure point.
bool OverwriteWith(int fd, std::string_view bytes);
// The whole contents of the file at path; false when it cannot be read.
bool ReadWhole(const std::string& path, std::string& bytes);
bool ReadWhole(int fd, std::string& bytes);

}  // namespace plat::atomic
