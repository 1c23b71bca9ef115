// The intent file of a commit: what it puts in place, written before the
// first file goes in, so a crash at any later instant can be finished.
//
// Beside the list ("zepo commit 1") every name is a leaf of that folder. In
// the state folder ("zepo staged commit 1") a target is an absolute path
// with the device and inode it had, and the temporary files are leaves of the
// state folder. The direction "back" means a failure was seen and the old
// contents are to be put back.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/storage/file_status.h"

namespace plat::atomic {

struct IntentEntry {
    bool copy = false;  // copied over the target in place, else renamed
    std::string target;
    std::string temporary;
    std::string backup;  // the old contents under a second name, or empty
    bool hadOld = false;
    dev_t device = 0;  // staged: the target's
    ino_t inode = 0;
};

struct Intent {
    bool staged = false;
    bool forward = true;
    std::vector<IntentEntry> entries;
};

std::string EncodeIntent(const Intent& intent);
// False for text that is not an intent file written whole by us.
bool DecodeIntent(const std::string& text, Intent& intent);
// Writes the intent file whole or not at all: a temporary file made from
// pattern (mkstemp's), synced, renamed over path.
FileStatus WriteIntent(const std::string& path, const std::string& pattern, const Intent& intent);

}  // namespace plat::atomic
