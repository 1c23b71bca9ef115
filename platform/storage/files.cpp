/*
 * Looks files up by name through stat, so a link to a regular file counts as one. FindFile tries
 * the exact name and then scans the directory with SameIgnoringCase; FileExists rests on it, while
 * FileSize and IsDirectory take the path exactly as given.
 */
#include "platform/storage/files.h"

#include <sys/stat.h>

#include <cctype>

#include "platform/storage/path_text.h"

namespace plat {

namespace {
// What stat says of path (through links); false when it cannot tell.
bool StatIs(const std::string& path, mode_t type) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}
}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, so bytes above 127 in a signed
        // char must be cast first.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> FindFile(std::string_view name) {
    if (name.empty() || name.find_first_of("*?") != std::string_view::npos) return std::nullopt;
    const std::string wanted(name);
    if (StatIs(wanted, S_IFREG)) return wanted;

    const std::string parent = path::Parent(wanted);
    const std::string dir = parent.empty() ? std::string(".") : parent;
    const std::string leaf = path::FileName(wanted);
    // When several names differ only in case, the first regular file in the order of NamesIn wins.
    // Only the last part is matched this way; the directory must be spelled exactly.
    for (const std::string& candidate : path::NamesIn(dir)) {
        if (SameIgnoringCase(candidate, leaf) && StatIs(path::Join(dir, candidate), S_IFREG)) {
            return parent.empty() ? candidate : path::Join(dir, candidate);
        }
    }
    return std::nullopt;
}

bool FileExists(std::string_view name) { return FindFile(name).has_value(); }

std::optional<std::uintmax_t> FileSize(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uintmax_t>(st.st_size);
}

bool IsDirectory(const std::string& path) { return StatIs(path, S_IFDIR); }

std::string FileStem(const std::string& path) { return path::Stem(path); }

}  // namespace plat
