// Runs part of a test with the rights of an ordinary user. The tests run as
// root in CI, and root reads and writes where a pupil may not; a scope of this
// class takes the effective ids of "nobody" (65534) and gives root's back at
// its end. Run as an ordinary user already, it changes nothing.
#pragma once

#include <grp.h>
#include <stdlib.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace zt {

inline constexpr uid_t kOtherUid = 65534;
inline constexpr gid_t kOtherGid = 65534;

class OtherUser {
public:
    OtherUser() {
        if (::geteuid() != 0) return;
        // Root's own groups would still open files of group root.
        groups_.resize(static_cast<std::size_t>(::getgroups(0, nullptr)));
        groups_.resize(static_cast<std::size_t>(::getgroups(static_cast<int>(groups_.size()), groups_.data())));
        switched_ = ::setgroups(0, nullptr) == 0 && ::setegid(kOtherGid) == 0 && ::seteuid(kOtherUid) == 0;
    }
    OtherUser(const OtherUser&) = delete;
    OtherUser& operator=(const OtherUser&) = delete;
    ~OtherUser() {
        if (!switched_) return;
        [[maybe_unused]] const int u = ::seteuid(0);
        [[maybe_unused]] const int g = ::setegid(0);
        [[maybe_unused]] const int s = ::setgroups(groups_.size(), groups_.data());
    }
    // Whether the scope really runs as another user than the files' owner.
    bool Switched() const { return switched_; }

private:
    bool switched_ = false;
    std::vector<gid_t> groups_;
};

// Whether this process can give a file to another owner (it runs as root).
inline bool CanChown() { return ::geteuid() == 0; }

// A folder of the other user's own beside the test's working folder (their
// state folder, say), gone at the end of the scope. Run as an ordinary user,
// it is one's own.
class OtherUsersFolder {
public:
    OtherUsersFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zepo-other-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;
        path_ = pattern;
        if (CanChown()) [[maybe_unused]] const int changed = ::chown(path_.c_str(), kOtherUid, kOtherGid);
    }
    OtherUsersFolder(const OtherUsersFolder&) = delete;
    OtherUsersFolder& operator=(const OtherUsersFolder&) = delete;
    ~OtherUsersFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace zt
