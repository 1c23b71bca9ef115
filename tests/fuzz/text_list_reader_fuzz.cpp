// The importer on any bytes, in every encoding and with every option: no word
// longer than 15 characters, no more than 65 535 pairs, every problem on a
// line the file has and free of control characters, and the pairs it read
// come back unchanged through the export's text, which holds no control
// character either.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "app/state_resets.h"
#include "files/list_export.h"
#include "files/text_list_reader.h"

namespace {
bool SamePair(const lst::WordPair& a, const lst::WordPair& b) {
    return lst::WordText(a.norwegian) == lst::WordText(b.norwegian) && lst::WordText(a.foreign) == lst::WordText(b.foreign);
}

bool HoldsControl(std::string_view text, bool linesAllowed) {
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0x7F || (b < 0x20 && !(linesAllowed && (c == '\n' || c == '\t')))) return true;
    }
    return false;
}

// The first byte picks the options, so that the fuzzer reaches them all.
files::ReadOptions OptionsFrom(std::uint8_t b) {
    files::ReadOptions options;
    switch (b % 6) {
        case 1: options.encoding = files::TextEncoding::Utf8; break;
        case 2: options.encoding = files::TextEncoding::Utf16Le; break;
        case 3: options.encoding = files::TextEncoding::Utf16Be; break;
        case 4: options.encoding = files::TextEncoding::Windows1252; break;
        case 5: options.encoding = files::TextEncoding::CodePage865; break;
        default: break;
    }
    options.header = static_cast<files::HeaderRow>((b / 6) % 3);
    if ((b / 18) % 2 == 1) {
        options.norwegianColumn = 1 + (b / 36) % 3;
        options.foreignColumn = options.norwegianColumn % 3 + 1;
    }
    return options;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const files::ReadOptions options = OptionsFrom(data[0]);
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const files::TextList list = files::ReadTextList(bytes, options);
    if (list.pairs.size() > 65535) std::abort();
    // Lines end at LF, or at CR in a file without one; UTF-16 has twice the bytes.
    const std::size_t lines =
        static_cast<std::size_t>(std::max(std::count(bytes.begin(), bytes.end(), '\n'), std::count(bytes.begin(), bytes.end(), '\r'))) + 1;
    for (const files::ListProblem& problem : list.problems) {
        if (problem.line == 0 || problem.line > lines || problem.what.empty()) std::abort();
        if (HoldsControl(problem.what, false)) std::abort();
    }
    for (const lst::WordPair& pair : list.pairs) {
        if (pair.norwegian[0] > 15 || pair.foreign[0] > 15) std::abort();
    }
    if (list.pairs.empty()) return 0;
    app::ResetProgramState();
    for (const lst::WordPair& pair : list.pairs) {
        lst::AppendNode(lst::WordList);
        if (lst::ListStatus != lst::ListDone) return 0;
        *lst::CurrentPair() = pair;
    }
    const std::string text = files::PairsAsText();
    if (HoldsControl(text, true)) std::abort();
    const files::TextList back = files::ReadTextList(text);
    if (!back.problems.empty() || back.pairs.size() != list.pairs.size()) std::abort();
    for (std::size_t i = 0; i < list.pairs.size(); ++i) {
        if (!SamePair(list.pairs[i], back.pairs[i])) std::abort();
    }
    return 0;
}
