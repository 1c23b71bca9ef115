// What the words after `zepo` ask for. Parsing only: nothing is read or
// written here, so every case can be tested without a terminal.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/text_list_reader.h"

namespace app {

enum class CommandKind { Run, Help, Version, Import, Export, Wrong };

struct CommandLine {
    CommandKind kind = CommandKind::Run;
    // Run: the list to load at start (empty: none); Export: the list; Import:
    // the base name to write (empty: from the file's name).
    std::string listName;
    std::string file;      // Import: the text list
    std::string language;  // Import: code page 865; empty when not given
    bool force = false;    // Import
    bool quiet = false;    // Import: no success line
    files::ReadOptions read;  // Import: --encoding, --header / --no-header, --columns
    // Wrong: one line for standard error (UTF-8), and whether the usage
    // follows it.
    std::string error;
    bool showUsage = false;
};

CommandLine ParseCommandLine(const std::vector<std::string_view>& args);

}  // namespace app
