/*
 * Positions text on the console; the centred writers take their start column from CentreColumn and
 * hand over to WriteAt or WriteHighlightAt, which do the output.
 */
#include "screen/writers.h"

#include "platform/console.h"
#include "screen/primitives.h"

namespace scr {

void WriteAt(int column, int row, std::string_view text) {
    plat::GotoXY(column, row);
    plat::WriteString(text.substr(0, 80));
}

void WriteHighlightAt(int column, int row, int normal, int highlight, int background,
                      std::string_view text) {
    // Braces change the colour along the way, so the whole attribute is kept here and put back at
    // the end.
    std::uint8_t saved = plat::TextAttr();
    plat::TextColor(normal);
    plat::TextBackground(background);
    for (char ch : text) {
        if (ch == '{') {
            plat::TextColor(highlight);
        } else if (ch == '}') {
            plat::TextColor(normal);
        } else {
            // Braces print nothing and leave column alone, so "{F}ile" fills four cells.
            plat::GotoXY(column, row);
            plat::WriteChar(ch);
            ++column;
        }
    }
    plat::SetTextAttr(saved);
}

int CentreColumn(int left, int right, int length, bool skipBraces, std::string_view text) {
    int n = length;
    if (skipBraces) {
        for (int i = 0; i < length && i < static_cast<int>(text.size()); ++i) {
            if (text[i] == '{' || text[i] == '}') --n;
        }
    }
    // For columns 1 to 80 and "{F}ile" with skipBraces, n drops from 6 to 4, giving 1 + 39 - 2 =
    // 38.
    return left + (right - left) / 2 - n / 2;
}

void WriteCentred(int left, int right, int row, std::string_view text) {
    WriteAt(CentreColumn(left, right, static_cast<int>(text.size()), false, text), row, text);
}

void WriteCentredHighlight(int left, int right, int row, std::string_view text) {
    std::uint8_t attr = plat::TextAttr();
    int normal = ForegroundOf(attr);
    int background = BackgroundOf(attr);
    WriteHighlightAt(CentreColumn(left, right, static_cast<int>(text.size()), true, text), row,
                     normal, normal - 1, background, text);
}

void FillString(std::string& out, char ch, int n) {
    // A negative count gives an empty string instead of wrapping to a huge size_t.
    out.assign(static_cast<std::size_t>(n < 0 ? 0 : n), ch);
}

}  // namespace scr
