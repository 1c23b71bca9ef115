#include "extras/doc_lines.h"

#include <cstdint>
#include <optional>
#include <string>

#include "platform/storage/data_folder.h"

namespace extras {

lst::NodeList DocLines;
std::int16_t DocLineCount = 0;
bool DocIncomplete = false;
bool DocCut = false;

namespace {
// The count is a signed 16-bit number; a longer text is shown up to here.
constexpr std::int16_t kMaxDocLines = INT16_MAX;

std::string_view PayloadText(const std::uint8_t* payload) {
    return {reinterpret_cast<const char*>(payload + 1), payload[0]};
}
}  // namespace

bool ReadDocLines(lst::NodeList& list, plat::InputFile& file, std::int16_t& count, bool* cut) {
    count = 0;
    if (cut != nullptr) *cut = false;
    auto stopCut = [cut] {
        if (cut != nullptr) *cut = true;
        return false;
    };
    long taken = 0;  // bytes read, against kMaxDocBytes
    for (;;) {
        int c = file.ReadByte();
        if (c == plat::InputFile::kEnd || c == kEndOfText) break;
        if (count == kMaxDocLines) return stopCut();
        lst::AppendNode(list);
        // Out of memory: keep the lines that fitted.
        if (lst::ListStatus != lst::ListDone) return false;
        ++count;
        std::uint8_t* payload = lst::CurrentPayload(list);
        int length = 0;
        while (c != plat::InputFile::kEnd && c != '\n' && c != '\r' && c != kEndOfText) {
            if (length < kDocLineMax) payload[1 + length++] = static_cast<std::uint8_t>(c);
            // The rest of an overlong line is skipped, but not beyond the bound:
            // the line keeps its start and the text ends there.
            if (++taken > kMaxDocBytes) {
                payload[0] = static_cast<std::uint8_t>(length);
                return stopCut();
            }
            c = file.ReadByte();
        }
        ++taken;  // the line end
        payload[0] = static_cast<std::uint8_t>(length);
        if (c == plat::InputFile::kEnd) break;
        if (c == kEndOfText) {
            file.UnreadByte(c);
        } else if (c == '\r') {
            const int next = file.ReadByte();
            if (next != '\n' && next != plat::InputFile::kEnd) file.UnreadByte(next);
        }
    }
    return !file.Failed();
}

void LoadDoc(std::string_view name) {
    DocLineCount = 0;
    DocIncomplete = false;
    DocCut = false;
    // Here or in the data folder, perhaps under another case than asked for.
    const std::optional<std::string> path = plat::FindReadFile(name);
    plat::InputFile file(path.value_or(std::string()));
    if (!file.IsOpen()) {
        DocIncomplete = true;
        return;
    }
    DocIncomplete = !ReadDocLines(DocLines, file, DocLineCount, &DocCut);
}

std::string_view DocLineText(lst::NodeList& list, int number) {
    if (number < 1) return {};
    lst::FirstNode(list);
    if (lst::ListStatus != lst::ListDone) return {};
    if (number > 1) {
        std::int16_t moved = 0;
        lst::SkipNodes(list, static_cast<std::int16_t>(number - 1), moved);
        if (moved != number - 1) return {};
    }
    return PayloadText(lst::CurrentPayload(list));
}

}  // namespace extras
