#include "files/list_survey.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "files/html_text.h"
#include "files/text_decoding.h"

namespace files {

namespace {
// The bytes after which a line must be read whole: a quote, and the start
// of markup.
constexpr std::array<std::uint8_t, 256> kStops = [] {
    std::array<std::uint8_t, 256> stops{};
    stops['"'] = stops['<'] = stops['&'] = 1;
    return stops;
}();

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
        const char separator = SeparatorByte(survey_.layout);
        if (survey_.firstDataLine == 0 || separator == 0) return false;
        // One look at each byte, without a branch: most lines are plain.
        std::size_t separators = 0;
        std::uint8_t stops = 0;
        for (const char c : raw) {
            stops |= kStops[static_cast<unsigned char>(c)];
            separators += c == separator;
        }
        if (stops != 0) return false;
        if (raw.find_first_not_of(' ') != std::string_view::npos) Count(separators + 1);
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
