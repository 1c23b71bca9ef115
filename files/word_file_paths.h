// Which files on disk hold the word list of a base name. Lists come from DOS
// disks, where case does not count, so a name is found in any case; the
// HeaderFile follows the spelling of the PairFile found, so two lists whose
// names differ only in case are never mixed.
#pragma once

#include <optional>
#include <string>

namespace files {

struct WordFilePaths {
    std::string pairs;   // name + ".ZPS" as spelled on disk
    std::string header;  // name + ".ZPD" as spelled on disk
};

// The PairFile of name: the exact name first, else the name in another case.
std::optional<std::string> FindPairFile(const std::string& name);
// The PairFile a load of name reads: the current folder as FindPairFile, else
// the data folder. Its HeaderFile is then looked for beside it, so the two
// files of a list always come from one folder.
std::optional<std::string> FindPairFileToRead(const std::string& name);
// The HeaderFile that belongs to the PairFile at pairPath: the same spelling,
// else (only when that spelling has none) another case.
std::optional<std::string> FindHeaderFile(const std::string& pairPath);
// The names a save of name writes, both under one spelling: that of the
// PairFile there is, else that of the HeaderFile there is, else name itself.
WordFilePaths SaveTargets(const std::string& name);

}  // namespace files
