#include <optional>
#include <string>

#include "core/main_screen.h"
#include "core/settings.h"
#include "core/unsaved_words.h"
#include "files/word_file_format.h"
#include "files/word_file_paths.h"
#include "files/word_files.h"
#include "lists/word_list.h"
#include "platform/storage/atomic_file.h"
#include "platform/cp865.h"
#include "platform/storage/files.h"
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
    plat::RecoverCommit(target);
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
    if (!file.Open(TargetFor(target)) || !file.Write(text.data(), text.size()) || !file.Commit()) return;
    core::SetMessage("Gloser lagra til ASCII fil ("_cp.str() + name + ".TXT).");
}

void RecoverWordFiles(const std::string& name) {
    // The intent file is named after the PairFile, the first of the two.
    plat::RecoverCommit(name + kPairExtension.str(), {name + kHeaderExtension.str()});
}

bool StoreWordFiles(const std::string& name) {
    RecoverWordFiles(name);
    const WordFileHeader header = MakeHeader(core::Settings.Comment, core::Settings.ForeignLanguage);
    const WordFilePaths targets = SaveTargets(name);
    plat::AtomicFile pairs;
    if (!pairs.Open(targets.pairs)) return false;
    bool written = true;
    ForEachPair([&](const lst::WordPair& pair) {
        const PairRecord record = MakePairRecord(pair);
        written = written && pairs.Write(record.data(), record.size());
    });
    if (!written) return false;

    plat::AtomicFile head;
    if (!head.Open(targets.header) || !head.Write(&header, sizeof header)) return false;
    return plat::CommitBoth(pairs, head);
}

void SaveWordFiles() {
    // Stands until both files are wholly in place.
    core::SetMessage("Lagring til ZEPO fil avbroten!"_cp);
    const std::string& name = core::Settings.WordFileName;
    // A save of this name cut off before is finished first, so the question
    // is about the files as they stand.
    RecoverWordFiles(name);
    // Only the PairFile is asked about; the HeaderFile belongs to it.
    if (plat::FileExists(name + kPairExtension.str()) && !AskOverwrite()) return;
    if (!StoreWordFiles(name)) return;
    core::UnsavedWords = false;
    core::SetMessage("Gloser lagra til ZEPO fil: ("_cp.str() + name + ").");
}

}  // namespace files
