#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/commands.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "core/unsaved_words.h"
#include "files/word_file_format.h"
#include "files/word_file_paths.h"
#include "files/word_files.h"
#include "lists/word_list.h"
#include "platform/cp865.h"
#include "platform/storage/folder_lock.h"
#include "platform/storage/input_file.h"

namespace files {

namespace {
enum class LoadOutcome { Loaded, BadFormat, NoAccess, NoMemory, TooManyPairs };

void EmptyWordList() {
    lst::ClearList(lst::WordList);
    lst::InitList(lst::WordList, lst::kWordNodeSize);
    core::WordCount = 0;
}

// The PairFile's records, read a large block at a time: two stdio calls per
// record made a 65 535-pair load a third slower than the reading needs.
class RecordReader {
public:
    enum class Next { Record, End, Cut };

    explicit RecordReader(plat::InputFile& file) : file_(file), block_(kBlockSize) {}

    // The next record whole, the end of the file, or a record the end cut short
    // (or a read error, which Failed tells apart).
    Next Take(PairRecord& record) {
        if (at_ == filled_) {
            // A short block means the end of the file or an error: only the last
            // block can hold a cut record.
            filled_ = file_.Read(block_.data(), block_.size());
            at_ = 0;
            if (filled_ == 0) return Next::End;
        }
        if (filled_ - at_ < record.size()) return Next::Cut;
        std::memcpy(record.data(), block_.data() + at_, record.size());
        at_ += record.size();
        return Next::Record;
    }

private:
    static constexpr std::size_t kBlockSize = 2048 * kPairRecordSize;
    static_assert(kBlockSize % kPairRecordSize == 0);

    plat::InputFile& file_;
    std::vector<std::uint8_t> block_;
    std::size_t filled_ = 0;
    std::size_t at_ = 0;
};

// Where the pairs of a load go: the WordList, or what a caller does with each.
class PairSink {
public:
    explicit PairSink(const std::function<void(const lst::WordPair&)>* take) : take_(take) {}

    // False when the WordList has no room for the pair.
    bool Take(const PairRecord& record) {
        if (take_ != nullptr) {
            // As the record holds it: WordIn reads a length above 15 as 15.
            lst::WordPair pair;
            std::memcpy(&pair, record.data(), sizeof pair);
            (*take_)(pair);
            return true;
        }
        lst::AppendNode(lst::WordList);
        if (lst::ListStatus != lst::ListDone) return false;
        *lst::CurrentPair() = PairFromRecord(record);
        ++core::WordCount;
        return true;
    }

private:
    const std::function<void(const lst::WordPair&)>* take_;
};

// Takes every record of the PairFile. A record is read whole before a node is
// asked for, so nothing is ever read into a node that was not added, and the
// count goes up only with a pair taken.
LoadOutcome ReadPairs(plat::InputFile& pairs, PairSink& sink) {
    RecordReader reader(pairs);
    PairRecord record{};
    std::size_t count = 0;
    for (;;) {
        const RecordReader::Next next = reader.Take(record);
        if (next == RecordReader::Next::End) break;
        if (next == RecordReader::Next::Cut) return LoadOutcome::BadFormat;
        // WordCount is 16 bits: a longer list would leave it wrong.
        if (count == core::kMaxWordCount) return LoadOutcome::TooManyPairs;
        if (!sink.Take(record)) return LoadOutcome::NoMemory;
        ++count;
    }
    return pairs.Failed() ? LoadOutcome::BadFormat : LoadOutcome::Loaded;
}

LoadOutcome ReadBoth(const std::string& name, WordFileHeader& header, PairSink& sink) {
    const std::optional<std::string> pairPath = FindPairFileToRead(name);
    plat::InputFile pairs(pairPath.value_or(std::string()));
    plat::InputFile head(pairPath ? FindHeaderFile(*pairPath).value_or(std::string()) : std::string());
    if (pairs.Refused() || head.Refused()) return LoadOutcome::NoAccess;
    if (!pairs.IsOpen() || !head.IsOpen()) return LoadOutcome::BadFormat;
    const LoadOutcome outcome = ReadPairs(pairs, sink);
    if (outcome != LoadOutcome::Loaded) return outcome;
    if (head.Read(&header, sizeof header) != sizeof header) return LoadOutcome::BadFormat;
    if (!pairs.Close() || !head.Close()) return LoadOutcome::BadFormat;
    return LoadOutcome::Loaded;
}

std::string FailureText(LoadOutcome outcome, const std::string& name) {
    switch (outcome) {
        case LoadOutcome::NoAccess: return "Kan ikkje lesa "_cp.str() + name + "!";
        case LoadOutcome::NoMemory: return "Ikkje nok minne til å henta "_cp.str() + name + "!";
        case LoadOutcome::TooManyPairs: return "For mange gloser i "_cp.str() + name + "!";
        default: return "Feil filformat på "_cp.str() + name + "!";
    }
}

void ReadInto(std::string_view name, PairSink& sink) {
    // The old list goes first, whatever follows.
    EmptyWordList();
    core::UnsavedWords = false;
    const std::string base(name);
    // Saves hold the folder's lock from their first file to their last, so a
    // read under it never meets the pairs of one save and the header of another.
    const plat::FolderLock lock(".");
    // A save cut off by a crash is finished first, whoever reads.
    if (lock.Busy() || RecoverWordFiles(base).Fault() == plat::FileFault::Busy) {
        core::SetMessage(RefusalText(base, plat::FileFault::Busy));
        return;
    }
    WordFileHeader header{};
    const LoadOutcome outcome = ReadBoth(base, header, sink);
    if (outcome != LoadOutcome::Loaded) {
        core::SetMessage(FailureText(outcome, base));
        EmptyWordList();
        return;
    }
    core::SetComment(HeaderComment(header));
    core::SetLanguage(HeaderLanguage(header));
    core::SetMessage(base + " henta frå disk!"_cp.str());
}
}  // namespace

void ReadWordFiles(std::string_view name) {
    PairSink sink(nullptr);
    ReadInto(name, sink);
}

void ReadWordFiles(std::string_view name, const std::function<void(const lst::WordPair&)>& take) {
    PairSink sink(&take);
    ReadInto(name, sink);
}

void LoadWordFiles() {
    const std::string name = core::Settings.WordFileName;
    const plat::FolderLock lock(".");
    // A save of this name cut off by a crash is finished before anything is
    // read; while another ZEPO saves, the list in memory stays.
    if (lock.Busy() || RecoverWordFiles(name).Fault() == plat::FileFault::Busy) {
        core::SetMessage(RefusalText(name, plat::FileFault::Busy));
    } else if (FindPairFileToRead(name)) {
        ReadWordFiles(name);
    } else {
        core::SetMessage(name + " ikkje funne!"_cp.str());
    }
    core::RefreshStatusPanel();
}

}  // namespace files
