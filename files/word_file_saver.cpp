#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/main_screen.h"
#include "core/settings.h"
#include "core/unsaved_words.h"
#include "files/word_file_format.h"
#include "files/word_file_paths.h"
#include "files/word_files.h"
#include "lists/word_list.h"
#include "platform/cp865.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/files.h"
#include "platform/storage/folder_lock.h"
#include "screen/keys.h"
#include "screen/primitives.h"
#include "screen/writers.h"

namespace files {

namespace {
constexpr int kTextWordColumns = 20;

// The file a save replaces: one found under the name in another case (a list
// copied from a DOS disk) keeps its name, so no second file appears beside it.
std::string TargetFor(const std::string& name) {
    const std::optional<std::string> found = plat::FindFile(name);
    return found ? *found : name;
}

// Whether bytes are a whole word file of the kind target names: what the
// previous version's temporary files hold when they may go.
bool IsWholeWordFile(std::string_view target, std::string_view bytes) {
    const auto extension = [&](std::string_view ext) {
        return target.size() >= ext.size() && plat::SameIgnoringCase(target.substr(target.size() - ext.size()), ext);
    };
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
    if (extension(kPairExtension.view())) {
        if (bytes.size() % kPairRecordSize != 0) return false;
        for (std::size_t at = 0; at < bytes.size(); at += kPairRecordSize) {
            if (byte(at) > lst::kMaxWordLength || byte(at + 16) > lst::kMaxWordLength) return false;
        }
        return true;
    }
    if (extension(kHeaderExtension.view())) {
        return bytes.size() == kHeaderRecordSize && byte(0) <= core::kCommentMax && byte(38) <= core::kLanguageMax;
    }
    return false;
}

// Calls visit for every pair, first to last.
template <typename Visit>
void ForEachPair(Visit visit) {
    lst::FirstNode(lst::WordList);
    if (lst::ListStatus != lst::ListDone) return;
    for (;;) {
        visit(*lst::CurrentPair());
        if (lst::AtLastNode(lst::WordList)) return;
        lst::NextNode(lst::WordList);
    }
}
}  // namespace

bool AskOverwrite() {
    scr::NormalCursor();
    core::ShowHelp(core::kHelpOverwrite, {});
    core::ShowMessage("Fil eksisterer! Erstatt(j/n)? "_cp);
    const bool yes = scr::AskYesNo();
    scr::HideCursor();
    return yes;
}

void ExportAsciiText() {
    // Stands until the file is wholly in place.
    core::SetMessage("Lagring til ASCII fil avbroten!"_cp);
    const std::string& name = core::Settings.WordFileName;
    const std::string target = name + kTextExtension.str();
    if (plat::RecoverCommit(target).Fault() == plat::FileFault::Busy) {
        core::SetMessage(RefusalText(name, plat::FileFault::Busy));
        return;
    }
    if (plat::FileExists(target) && !AskOverwrite()) return;

    std::string text;
    std::string blanks;
    ForEachPair([&](const lst::WordPair& pair) {
        const std::string norwegian = lst::WordText(pair.norwegian);
        scr::FillString(blanks, ' ', kTextWordColumns - static_cast<int>(norwegian.size()));
        text += norwegian;
        text += blanks;
        text += lst::WordText(pair.foreign);
        text += "\r\n";
    });

    plat::AtomicFile file;
    plat::FileStatus status = file.Open(TargetFor(target));
    if (status) status = file.Write(text.data(), text.size());
    if (status) status = file.Commit();
    if (!status) {
        core::SetMessage(RefusalText(name, status.Fault()));
        return;
    }
    core::SetMessage("Gloser lagra til ASCII fil ("_cp.str() + name + ".TXT).");
}

plat::FileStatus RecoverWordFiles(const std::string& name) {
    // The intent file is named after the PairFile, the first of the two.
    return plat::RecoverCommit(name + kPairExtension.str(), {name + kHeaderExtension.str()}, IsWholeWordFile);
}

namespace {
// The save of both files, the PairFile's records already put together.
plat::FileStatus StoreRecords(const std::string& name, const void* records, std::size_t size) {
    // Loads lock the list's folder too, so they never see half a save.
    const plat::FolderLock lock(".");
    if (lock.Busy()) return plat::FileStatus::Because(plat::FileFault::Busy);
    RecoverWordFiles(name);
    const WordFileHeader header = MakeHeader(core::Settings.Comment, core::Settings.ForeignLanguage);
    const WordFilePaths targets = SaveTargets(name);
    plat::AtomicFile pairs;
    plat::FileStatus status = pairs.Open(targets.pairs);
    // The PairFile goes out in one write.
    if (status && size > 0) status = pairs.Write(records, size);
    if (!status) return status;

    plat::AtomicFile head;
    status = head.Open(targets.header);
    if (status) status = head.Write(&header, sizeof header);
    if (!status) return status;
    return plat::CommitBoth(pairs, head);
}
}  // namespace

plat::FileStatus StoreWordFiles(const std::string& name) {
    std::vector<std::uint8_t> records;
    records.reserve(std::size_t{core::WordCount} * kPairRecordSize);
    ForEachPair([&](const lst::WordPair& pair) {
        const PairRecord record = MakePairRecord(pair);
        records.insert(records.end(), record.begin(), record.end());
    });
    return StoreRecords(name, records.data(), records.size());
}

plat::FileStatus StoreWordFiles(const std::string& name, std::span<const lst::WordPair> pairs) {
    static_assert(sizeof(lst::WordPair) == kPairRecordSize);
    return StoreRecords(name, pairs.data(), pairs.size_bytes());
}

std::string RefusalText(const std::string& name, plat::FileFault fault) {
    switch (fault) {
        case plat::FileFault::Busy: return name + " vert lagra av ein annan ZEPO!"_cp.str();
        case plat::FileFault::ForeignLink: return name + ": framand lenkje, ikkje lagra!"_cp.str();
        case plat::FileFault::NoSafePlace: return "Mappa tek ikkje nye filer, ikkje lagra!"_cp.str();
        case plat::FileFault::None:
        case plat::FileFault::System: break;
    }
    // The save's own cancel text stands.
    return core::MessageText;
}

void SaveWordFiles() {
    // Stands until both files are wholly in place.
    core::SetMessage("Lagring til ZEPO fil avbroten!"_cp);
    const std::string& name = core::Settings.WordFileName;
    // A save of this name cut off before is finished first, so the question
    // is about the files as they stand.
    if (RecoverWordFiles(name).Fault() == plat::FileFault::Busy) {
        core::SetMessage(RefusalText(name, plat::FileFault::Busy));
        return;
    }
    // Only the PairFile is asked about; the HeaderFile belongs to it.
    if (plat::FileExists(name + kPairExtension.str()) && !AskOverwrite()) return;
    if (const plat::FileStatus stored = StoreWordFiles(name); !stored) {
        core::SetMessage(RefusalText(name, stored.Fault()));
        return;
    }
    core::UnsavedWords = false;
    core::SetMessage("Gloser lagra til ZEPO fil: ("_cp.str() + name + ").");
}

}  // namespace files
