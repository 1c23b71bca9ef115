#include "platform/storage/files.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace plat {

namespace fs = std::filesystem;

namespace {
bool IsRegular(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}
}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> FindFile(std::string_view name) {
    if (name.empty() || name.find_first_of("*?") != std::string_view::npos) return std::nullopt;
    const fs::path wanted{std::string(name)};
    if (IsRegular(wanted)) return wanted.string();

    const fs::path dir = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
    const std::string leaf = wanted.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (SameIgnoringCase(candidate, leaf) && IsRegular(it->path())) {
            return (wanted.has_parent_path() ? dir / candidate : fs::path(candidate)).string();
        }
    }
    return std::nullopt;
}

bool FileExists(std::string_view name) { return FindFile(name).has_value(); }

std::optional<std::uintmax_t> FileSize(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return size;
}

bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::string FileStem(const std::string& path) { return fs::path(path).stem().string(); }

}  // namespace plat
