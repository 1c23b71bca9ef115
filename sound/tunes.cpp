#include "sound/tunes.h"

#include <optional>
#include <string>

#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "sound/notes.h"

namespace snd {

lst::NodeList TuneList;

namespace {
// Characters of the name that count; the rest is cut off.
constexpr std::size_t kNameLength = 8;

// Whole records in the file. A short record at the end has bytes that were
// never written, so it is not played; the count says where to stop.
std::uintmax_t WholeRecords(const std::string& path) {
    return plat::FileSize(path).value_or(0) / TuneRecordSize;
}

std::uint16_t Duration(const std::uint8_t* record) {
    return static_cast<std::uint16_t>(record[1] | record[2] << 8);
}
}  // namespace

void ResetTunesState() { lst::InitList(TuneList, TuneNodeSize); }

void PlayTune(std::string_view name) {
    std::string fileName(name.substr(0, kNameLength));
    // A name that reaches into another folder is not a tune file.
    if (fileName.find('/') != std::string::npos) return;
    fileName += ".MUS";

    lst::InitList(TuneList, TuneNodeSize);
    // From the current folder, else the data folder.
    const std::string path = plat::FindReadFile(fileName).value_or(fileName);
    const std::uintmax_t records = WholeRecords(path);
    lst::LoadListFile(TuneList, path);
    if (lst::ListStatus != lst::ListFileMissing && lst::ListStatus != lst::ListFileError) {
        std::uintmax_t played = 0;
        lst::FirstNode(TuneList);
        while (lst::ListStatus == lst::ListDone && played < records) {
            const std::uint8_t* record = lst::CurrentPayload(TuneList);
            PlayNote(record[0], Duration(record));
            ++played;
            lst::NextNode(TuneList);
        }
    }
    lst::ClearList(TuneList);
}

}  // namespace snd
