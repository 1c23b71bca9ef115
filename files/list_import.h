// zepo --import: a text list written as word files through the same saver as
// F2, without a terminal.
#pragma once

#include <string>
#include <vector>

namespace files {

struct ImportRequest {
    std::string file;      // the text list, as named on the command line
    std::string name;      // base name of the word files; empty: from the file's name
    std::string language;  // code page 865; empty: the initial "Engelsk"
    bool force = false;    // replace an existing NAME.ZPS
};

enum class ImportStatus { Written, Refused };

// Reads the list and, when no line has an error, writes NAME.ZPS and NAME.ZPD
// in the current folder. Every problem goes to report as "FILE:LINE: what" (or
// "FILE: what"), warnings too; Refused means nothing was written.
ImportStatus ImportTextList(const ImportRequest& request, std::vector<std::string>& report);

// The base name a list file gives: the allowed characters of its name without
// the extension, at most 8. Empty when none is allowed.
std::string ListNameFor(const std::string& file);
// The comment a list file gives: its name without the extension, cut to 37.
std::string CommentFor(const std::string& file);

}  // namespace files
