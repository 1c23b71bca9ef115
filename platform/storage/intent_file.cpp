/*
 * Turns an Intent into lines of text and back, and puts that text on disk. The text is a magic
 * line, a direction line, five lines for each entry and a closing "end". The magic decides what an
 * entry's fifth line holds and which names DecodeIntent accepts. WriteIntent encodes first, then
 * fills a temporary file and renames it over the path.
 */
#include "platform/storage/intent_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <string_view>
#include <vector>

#include "platform/storage/atomic_file_steps.h"

namespace plat::atomic {

namespace {
constexpr std::string_view kMagic = "zepo commit 1";
constexpr std::string_view kStagedMagic = "zepo staged commit 1";

// An empty name passes, which lets an entry go without a backup; DecodeIntent tests the target and
// the temporary for emptiness itself.
bool IsLeaf(const std::string& name) { return name.find('/') == std::string::npos && name != "." && name != ".."; }

// "DEVICE INODE" in decimal, as EncodeIntent writes it. from_chars and not
// sscanf: the page would otherwise carry scanf's floating-point reader.
bool ParsePlace(const std::string& line, IntentEntry& e) {
    unsigned long long device = 0, inode = 0;
    const char* end = line.data() + line.size();
    const auto first = std::from_chars(line.data(), end, device);
    // The test against end comes before the dereference, since a line of digits alone leaves ptr
    // there. "12 345" stops at the space, and the second number must then reach the end, so "12
    // 345x" fails.
    if (first.ec != std::errc() || first.ptr == end || *first.ptr != ' ') return false;
    const auto second = std::from_chars(first.ptr + 1, end, inode);
    if (second.ec != std::errc() || second.ptr != end) return false;
    e.device = static_cast<dev_t>(device);
    e.inode = static_cast<ino_t>(inode);
    return true;
}
}  // namespace

std::string EncodeIntent(const Intent& intent) {
    std::string text(intent.staged ? kStagedMagic : kMagic);
    text += intent.forward ? "\nforward\n" : "\nback\n";
    for (const IntentEntry& e : intent.entries) {
        text += e.copy ? "copy\n" : "rename\n";
        text += e.target + "\n" + e.temporary + "\n" + e.backup + "\n";
        text += intent.staged ? std::to_string(static_cast<unsigned long long>(e.device)) + " " +
                                    std::to_string(static_cast<unsigned long long>(e.inode)) + "\n"
                              : std::string(e.hadOld ? "1\n" : "0\n");
    }
    return text + "end\n";
}

bool DecodeIntent(const std::string& text, Intent& intent) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1) {
        lines.push_back(text.substr(from, nl - from));
    }
    // A last line without its newline is never pushed and leaves from short of the size, so a text
    // cut off in the middle fails here.
    if (from != text.size() || lines.size() < 3 || lines.back() != "end") return false;
    if (lines.front() != kMagic && lines.front() != kStagedMagic) return false;
    intent.staged = lines.front() == kStagedMagic;
    if (lines[1] != "forward" && lines[1] != "back") return false;
    intent.forward = lines[1] == "forward";
    // The three are the magic, the direction and "end": one entry makes 8 lines, and 8 - 3 = 5.
    // This also keeps lines[i + 4] below within the vector.
    if ((lines.size() - 3) % 5 != 0) return false;
    // The flags are already set and entries may fill up before a later one fails, so intent means
    // something only when true is returned.
    intent.entries.clear();
    for (std::size_t i = 2; i + 1 < lines.size(); i += 5) {
        IntentEntry e;
        if (lines[i] != "copy" && lines[i] != "rename") return false;
        e.copy = lines[i] == "copy";
        e.target = lines[i + 1];
        e.temporary = lines[i + 2];
        e.backup = lines[i + 3];
        if (e.target.empty() || e.temporary.empty() || !IsLeaf(e.temporary) || !IsLeaf(e.backup)) return false;
        if (intent.staged) {
            // Only copies in place, to a file named by its whole path.
            if (!e.copy || e.target.front() != '/' || !ParsePlace(lines[i + 4], e)) return false;
            e.hadOld = true;
        } else {
            if (!IsLeaf(e.target) || (lines[i + 4] != "0" && lines[i + 4] != "1")) return false;
            e.hadOld = lines[i + 4] == "1";
        }
        intent.entries.push_back(std::move(e));
    }
    return !intent.entries.empty();
}

FileStatus WriteIntent(const std::string& path, const std::string& pattern, const Intent& intent) {
    const std::string text = EncodeIntent(intent);
    std::string name;
    const int fd = MakeTemporary(pattern, name);
    if (fd < 0) return LastError();
    FileStatus status;
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) status = LastError();
    // Synced before the rename, so that path does not come to name contents that are still on
    // their way to the disk.
    if (status && (Injected(AtomicStep::Journal) || ::fsync(fd) != 0)) status = LastError();
    // Closed on failure too, but the first error is the one kept.
    if (::close(fd) != 0 && status) status = LastError();
    if (status && ::rename(name.c_str(), path.c_str()) != 0) status = LastError();
    if (!status) {
        ::unlink(name.c_str());
        return status;
    }
    SyncDirectory(DirectoryOf(path));
    return {};
}

}  // namespace plat::atomic
