#include "files/word_file_paths.h"

#include <cctype>

#include "files/word_file_format.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"

namespace files {

namespace {
// path with its three-letter extension replaced by extension (".ZPS" or
// ".ZPD"), each letter in the case of the letter it replaces.
std::string SpelledLike(const std::string& path, std::string_view extension) {
    std::string out = path;
    const std::size_t at = out.size() - 3;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto letter = static_cast<unsigned char>(extension[i + 1]);
        const bool small = std::islower(static_cast<unsigned char>(out[at + i])) != 0;
        out[at + i] = static_cast<char>(small ? std::tolower(letter) : std::toupper(letter));
    }
    return out;
}
}  // namespace

std::optional<std::string> FindPairFile(const std::string& name) {
    return plat::FindFile(name + kPairExtension.str());
}

std::optional<std::string> FindPairFileToRead(const std::string& name) {
    return plat::FindReadFile(name + kPairExtension.str());
}

std::optional<std::string> FindHeaderFile(const std::string& pairPath) {
    // FindFile tries the exact spelling before any other case.
    return plat::FindFile(SpelledLike(pairPath, kHeaderExtension.str()));
}

WordFilePaths SaveTargets(const std::string& name) {
    if (const auto pairs = FindPairFile(name)) return {*pairs, SpelledLike(*pairs, kHeaderExtension.str())};
    if (const auto header = plat::FindFile(name + kHeaderExtension.str())) {
        return {SpelledLike(*header, kPairExtension.str()), *header};
    }
    return {name + kPairExtension.str(), name + kHeaderExtension.str()};
}

}  // namespace files
