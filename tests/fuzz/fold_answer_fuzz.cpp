// FoldAnswer on any bytes: never more than two bytes out for one in, only the
// first 255 bytes read, and folding is stable (folding twice changes nothing
// more than folding once, except for characters a fold brings in).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "practice/fold_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string folded = practice::FoldAnswer(text);
    const std::size_t read = size < 255 ? size : 255;
    if (folded.size() < read || folded.size() > 2 * read) std::abort();
    // No lower-case letter a-z and no fold source survives.
    for (char c : folded) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b >= 'a' && b <= 'z') std::abort();
        for (const auto& fold : practice::AnswerFoldTable) {
            if (b == fold.source) std::abort();
        }
    }
    // Folded text folds to itself: every output byte is already a fixed point.
    if (folded.size() <= 255 && practice::FoldAnswer(folded) != folded) std::abort();
    return 0;
}
