// The importer on any bytes: no word longer than 15 characters, no more than
// 65 535 pairs, every problem on a line the file has, and the pairs it read
// come back unchanged through the export's text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "files/list_export.h"
#include "files/text_list_reader.h"

namespace {
bool SamePair(const lst::WordPair& a, const lst::WordPair& b) {
    return lst::WordText(a.norwegian) == lst::WordText(b.norwegian) && lst::WordText(a.foreign) == lst::WordText(b.foreign);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const files::TextList list = files::ReadTextList(bytes);
    if (list.pairs.size() > 65535) std::abort();
    const std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    for (const files::ListProblem& problem : list.problems) {
        if (problem.line == 0 || problem.line > lines || problem.what.empty()) std::abort();
    }
    for (const lst::WordPair& pair : list.pairs) {
        if (pair.norwegian[0] > 15 || pair.foreign[0] > 15) std::abort();
    }
    std::string text;
    for (const lst::WordPair& pair : list.pairs) files::AppendPairLine(text, pair);
    const files::TextList back = files::ReadTextList(text);
    if (!back.problems.empty() || back.pairs.size() != list.pairs.size()) std::abort();
    for (std::size_t i = 0; i < list.pairs.size(); ++i) {
        if (!SamePair(list.pairs[i], back.pairs[i])) std::abort();
    }
    return 0;
}
