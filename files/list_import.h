// zepo --import: a text list written as word files through the same saver as
// F2, without a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "files/text_list_reader.h"

namespace files {

// More than any list holds in any encoding; a larger file is refused unread.
inline constexpr std::size_t kMaxImportBytes = std::size_t{64} << 20;

struct ImportRequest {
    std::string file;      // the text list, as named on the command line
    std::string name;      // base name of the word files; empty: from the file's name
    std::string language;  // code page 865; empty: the header row's, else "Engelsk"
    bool force = false;    // replace an existing NAME.ZPS
    ReadOptions read;      // --encoding, --header / --no-header, --columns
};

enum class ImportStatus { Written, Refused };

// Reads the list and, when no line has an error, writes NAME.ZPS and NAME.ZPD
// in the current folder. Every problem goes to report as "FILE:LINE: what" (or
// "FILE: what"), warnings too; Refused means nothing was written. On success
// summary is the one line that says what was read and written.
ImportStatus ImportTextList(const ImportRequest& request, std::vector<std::string>& report, std::string& summary);

// The base name a list file gives: the allowed characters of its name without
// the extension, at most 8. Empty when none is allowed.
std::string ListNameFor(const std::string& file);
// The comment a list file gives: its name without the extension, cut to 37.
std::string CommentFor(const std::string& file);
// A base name like name that no list in the current folder has: the file
// name's own number, else 2, 3, ..., in place of the last characters.
std::string FreeListName(const std::string& name, const std::string& file);

}  // namespace files
