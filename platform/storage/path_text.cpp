#include "platform/storage/path_text.h"

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace plat::path {

namespace {
// The separators a path begins with: its root, when it has one.
std::size_t RootLength(std::string_view p) {
    const std::size_t n = p.find_first_not_of('/');
    return n == std::string_view::npos ? p.size() : n;
}

// p without the separators it ends with, but its root.
std::string_view TrimEnd(std::string_view p) {
    const std::size_t root = RootLength(p);
    std::size_t end = p.size();
    while (end > root && p[end - 1] == '/') --end;
    return p.substr(0, end);
}
}  // namespace

std::string Parent(std::string_view p) {
    const std::size_t root = RootLength(p);
    if (root == p.size()) return std::string(p);
    // After a last separator comes an empty file name, whose parent is the rest.
    if (p.back() == '/') return std::string(TrimEnd(p));
    const std::size_t slash = p.rfind('/');
    if (slash == std::string_view::npos) return {};
    return std::string(TrimEnd(p.substr(0, slash + 1)));
}

std::string FileName(std::string_view p) {
    const std::size_t slash = p.rfind('/');
    return std::string(slash == std::string_view::npos ? p : p.substr(slash + 1));
}

std::string Stem(std::string_view p) {
    const std::string name = FileName(p);
    if (name == "." || name == "..") return name;
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string Join(std::string_view p, std::string_view q) {
    if (IsAbsolute(q)) return std::string(q);
    std::string joined(p);
    if (!joined.empty() && joined.back() != '/') joined += '/';
    return joined.append(q);
}

bool IsAbsolute(std::string_view p) { return !p.empty() && p.front() == '/'; }

std::string Normal(std::string_view p) {
    if (p.empty()) return {};
    const bool absolute = IsAbsolute(p);
    std::vector<std::string_view> names;
    // Whether a separator follows the last name: one written, or the one left
    // where a "." or a "x/.." went.
    bool trailing = false;
    for (std::size_t at = 0; at < p.size();) {
        std::size_t end = p.find('/', at);
        if (end == std::string_view::npos) end = p.size();
        const std::string_view name = p.substr(at, end - at);
        at = end + 1;
        if (name.empty()) continue;
        if (name == ".") {
            trailing = true;
        } else if (name == ".." && !names.empty() && names.back() != "..") {
            names.pop_back();
            trailing = true;
        } else if (name == ".." && absolute) {
            trailing = true;  // nothing is above the root
        } else {
            names.push_back(name);
            trailing = false;
        }
    }
    trailing = (trailing || p.back() == '/') && !names.empty() && names.back() != "..";
    std::string normal = absolute ? "/" : "";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) normal += '/';
        normal.append(names[i]);
    }
    if (trailing) normal += '/';
    return normal.empty() ? "." : normal;
}

std::string Absolute(std::string_view p) {
    if (IsAbsolute(p)) return std::string(p);
    std::string here(256, '\0');
    while (::getcwd(here.data(), here.size()) == nullptr) {
        if (errno != ERANGE) return std::string(p);
        here.resize(here.size() * 2);
    }
    here.resize(here.find('\0'));
    return Join(here, p);
}

std::vector<std::string> NamesIn(const std::string& dir) {
    std::vector<std::string> names;
    // A deleter of its own, not a pointer to closedir: ASYNCIFY takes a call
    // through a pointer for one that may wait.
    struct Close {
        void operator()(DIR* d) const { ::closedir(d); }
    };
    const std::unique_ptr<DIR, Close> folder(::opendir(dir.c_str()));
    if (!folder) return names;
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    return names;
}

}  // namespace plat::path
