#include "files/list_survey.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "files/html_text.h"
#include "files/text_decoding.h"

namespace files {

namespace {
// What a byte adds to a line's tally: a separator one, and the bytes after
// which a line must be read whole, a quote and the start of markup, one in
// the upper half; one add for each byte, without a branch.
constexpr std::uint64_t kStop = std::uint64_t{1} << 32;

std::array<std::uint64_t, 256> TallyTable(char separator) {
    std::array<std::uint64_t, 256> tally{};
    tally['"'] = tally['<'] = tally['&'] = kStop;
    if (separator != 0) tally[static_cast<unsigned char>(separator)] += 1;
    return tally;
}

class Surveyor {
public:
    void Take(std::size_t number, const std::u32string& text) {
        if (IsBlankLine(text)) return;
        if (survey_.firstDataLine == 0) {
            if (ReadHeaderLine(text, survey_.header)) {
                survey_.hashLines = true;
                return;
            }
            survey_.firstDataLine = number;
            survey_.layout = survey_.header.layout.value_or(ChooseLayout(text));
        }
        if (!SplitLine(text, survey_.layout, fields_)) return;
        if (number == survey_.firstDataLine) {
            survey_.firstFields = fields_;
            survey_.firstCount = fields_.size();
        } else {
            Count(fields_.size());
        }
        if (!survey_.markup && !survey_.header.html) {
            for (const Field& f : fields_) {
                if (f.text.find_first_of(U"<&") != std::u32string::npos) survey_.markup = survey_.markup || HoldsMarkup(f.text);
            }
        }
    }

    // A line of one byte a character that can be counted without decoding
    // it: no quote, no markup, not the first line of words. False when the
    // line needs Take.
    bool TakeQuickly(std::string_view raw) {
        if (survey_.firstDataLine == 0 || SeparatorByte(survey_.layout) == 0) return false;
        if (!tallied_) {
            // The layout is chosen with the first line of words, once.
            tally_ = TallyTable(SeparatorByte(survey_.layout));
            tallied_ = true;
        }
        // One look at each byte: most lines are plain. The 64 MB bound keeps
        // a line's separators below the upper half.
        const std::uint64_t* const tally = tally_.data();
        std::uint64_t sum = 0;
        for (const char c : raw) sum += tally[static_cast<unsigned char>(c)];
        if (sum >= kStop) return false;
        if (raw.find_first_not_of(' ') != std::string_view::npos) Count(static_cast<std::size_t>(sum) + 1);
        return true;
    }

    Survey Done(std::size_t lines) {
        survey_.restDiffer = !sameCount_;
        survey_.lines = lines;
        return std::move(survey_);
    }

private:
    void Count(std::size_t count) {
        if (!later_) {
            survey_.restCount = count;
            later_ = true;
        } else if (count != survey_.restCount) {
            sameCount_ = false;
        }
    }
    Survey survey_;
    std::vector<Field> fields_;
    std::array<std::uint64_t, 256> tally_{};
    bool tallied_ = false;
    bool sameCount_ = true;
    bool later_ = false;
};
}  // namespace

Survey SurveyLines(std::string_view bytes, const EncodingChoice& encoding) {
    Surveyor surveyor;
    TextLines lines(bytes, encoding);
    TextLine line;
    if (encoding.encoding == TextEncoding::Utf16Le || encoding.encoding == TextEncoding::Utf16Be) {
        while (lines.Next(line)) surveyor.Take(line.number, line.text);
    } else {
        std::string_view raw;
        while (lines.NextRaw(raw)) {
            if (surveyor.TakeQuickly(raw)) continue;
            lines.Decode(raw, line.text);
            surveyor.Take(lines.Number(), line.text);
        }
    }
    return surveyor.Done(lines.Number());
}

}  // namespace files
