/*
 * Plays the bytes a program writes onto a grid of cells, and reports a test failure for sequences
 * it does not take and for moves that would scroll. Feed walks the stream, handing characters to
 * Print and escape sequences to Escape, which moves the cursor, erases, or passes attributes on to
 * Sgr. They share the cursor, the pen that gives new cells their look, and pending_, which marks a
 * wrap that is due but not yet made.
 */
#include "support/mini_terminal.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

#include "platform/cp865.h"

namespace zepo_test {

// No half-read sequence is kept between calls, so neither an escape sequence nor a UTF-8 character
// may be split over two of them. Cursor, pen, character sets and a due wrap do carry over.
void MiniTerminal::Feed(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 0x1B) {
            i = Escape(bytes, i);
        } else if (b == '\r') {
            c_ = 0;
            pending_ = false;
            ++i;
        } else if (b == '\n') {
            NotFromTheMargin("line feed");
            if (r_ == rows_ - 1) ADD_FAILURE() << "line feed on the last row scrolls";
            else ++r_;
            ++i;
        } else if (b == '\b') {
            NotFromTheMargin("backspace");
            if (c_ > 0) --c_;
            ++i;
        } else if (b == 0x0E || b == 0x0F) {
            // 0x0E switches to the set in g1_, 0x0F back to the one in g0_.
            shifted_ = b == 0x0E;
            ++i;
        } else if (b == 0) {
            ++i;  // padding
        } else if (b < 0x20) {
            ADD_FAILURE() << "control byte " << int(b);
            ++i;
        } else {
            std::size_t at = i;
            // DecodeUtf8 moves at past the character, so the glyph is its whole UTF-8 text and
            // takes one cell however many bytes it has.
            const char32_t u = cp865::DecodeUtf8(bytes, at);
            std::string glyph = bytes.substr(i, at - i);
            if ((shifted_ ? g1_ : g0_) == '0' && u < 0x80) glyph = LineGlyph(static_cast<char>(u));
            Print(glyph);
            i = at;
        }
    }
}


std::string MiniTerminal::LineGlyph(char letter) {
    switch (letter) {
        case 'q': return "─";
        case 'x': return "│";
        case 'l': return "┌";
        case 'k': return "┐";
        case 'm': return "└";
        case 'j': return "┘";
        case 'a': return "▒";
        default: return std::string(1, letter);
    }
}

void MiniTerminal::NotFromTheMargin(const char* what) {
    if (pending_) ADD_FAILURE() << what << " from the right margin";
    pending_ = false;
}

// The wrap is delayed: with 80 columns, the 80th character leaves c_ at 79 and sets pending_, and
// only the 81st moves to column 0 of the next row. A full last row is therefore no failure until
// another character follows.
void MiniTerminal::Print(const std::string& glyph) {
    if (pending_) {
        c_ = 0;
        if (r_ == rows_ - 1) ADD_FAILURE() << "wrap on the last row scrolls";
        else ++r_;
        pending_ = false;
    }
    Cell& cell = grid_[static_cast<std::size_t>(r_ * columns_ + c_)];
    // The pen's colours and attributes come first, then the glyph, since the copy overwrites the
    // glyph too.
    cell = pen_;
    cell.glyph = glyph;
    last_ = glyph;
    if (c_ == columns_ - 1) pending_ = true;
    else ++c_;
}

// Clears the cells from up to but not including to, counted through the grid row by row. Only the
// pen's background survives; the cursor and a due wrap are left alone.
void MiniTerminal::Erase(int from, int to) {
    for (int k = from; k < to; ++k) {
        Cell blank;
        blank.bg = pen_.bg;
        grid_[static_cast<std::size_t>(k)] = blank;
    }
}

void MiniTerminal::Sgr(const std::vector<int>& p) {
    if (p.empty()) pen_ = Cell{};
    for (std::size_t k = 0; k < p.size(); ++k) {
        const int v = p[k];
        if (v == 0) pen_ = Cell{};
        else if (v == 1 || v == 22) pen_.bold = v == 1;
        else if (v == 5 || v == 25) pen_.blink = v == 5;
        else if (v == 7 || v == 27) pen_.reverse = v == 7;
        else if (v == 4 || v == 24) pen_.underline = v == 4;
        else if (v >= 30 && v <= 37) pen_.fg = v - 30;
        else if (v >= 90 && v <= 97) pen_.fg = v - 90 + 8;
        else if (v >= 40 && v <= 47) pen_.bg = v - 40;
        else if (v == 39) pen_.fg = -1;
        else if (v == 49) pen_.bg = -1;
        else if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5) {
            (v == 38 ? pen_.fg : pen_.bg) = p[k + 2];
            // Steps over the two parameters just used, and the loop adds the third step:
            // 38;5;208;1 sets foreground 208, then goes on to bold. Read singly, the 5 would turn
            // on blinking.
            k += 2;
        } else if ((v == 38 || v == 48) && k + 4 < p.size() && p[k + 1] == 2) {
            (v == 38 ? pen_.fg : pen_.bg) = kDirect | (p[k + 2] << 16) | (p[k + 3] << 8) | p[k + 4];
            // The kDirect bit sets direct colours apart from numbered ones: 48;2;0;0;0 is stored
            // as kDirect, not as colour 0.
            k += 4;
        } else ADD_FAILURE() << "attribute " << v;
    }
}

// Takes the sequence whose Esc is at i and returns the index where Feed goes on. Failing paths
// return an index beyond i as well, so Feed always gets further.
std::size_t MiniTerminal::Escape(const std::string& s, std::size_t i) {
    if (i + 1 >= s.size()) {
        ADD_FAILURE() << "Esc at the end";
        return s.size();
    }
    const char kind = s[i + 1];
    if (kind == '(' || kind == ')') {
        (kind == '(' ? g0_ : g1_) = i + 2 < s.size() ? s[i + 2] : 'B';
        return i + 3;
    }
    if (kind == 'M') {  // reverse index: up one row, a scroll on the top one
        NotFromTheMargin("reverse index");
        if (r_ == 0) ADD_FAILURE() << "reverse index on the first row scrolls";
        else --r_;
        pending_ = false;
        return i + 2;
    }
    if (kind == '=' || kind == '>') {  // keypad-transmit mode on, off
        keypadTransmit_ = kind == '=';
        return i + 2;
    }
    if (kind == ']') {  // an operating-system command, to BEL or ESC backslash
        const std::size_t bel = s.find('\a', i + 2);
        const std::size_t st = s.find("\x1b\\", i + 2);
        // npos is the largest value, so the minimum is the terminator that comes first, and is
        // npos only if neither was found.
        const std::size_t end = std::min(bel, st);
        if (end == std::string::npos) {
            ADD_FAILURE() << "unended operating-system command";
            return s.size();
        }
        commands_.push_back(s.substr(i + 2, end - i - 2));
        return end + (end == bel ? 1 : 2);
    }
    if (kind != '[') {
        ADD_FAILURE() << "Esc " << kind;
        return i + 2;
    }
    std::size_t k = i + 2;
    bool priv = false;
    if (k < s.size() && s[k] == '?') {
        priv = true;
        ++k;
    }
    std::vector<int> p;
    // -1 means no digit read yet, which tells an empty parameter from a written one: "5" gives
    // {5}, and ";5" gives {0, 5}.
    int value = -1;
    for (; k < s.size() && ((s[k] >= '0' && s[k] <= '9') || s[k] == ';'); ++k) {
        if (s[k] == ';') {
            p.push_back(value < 0 ? 0 : value);
            value = -1;
        } else {
            value = (value < 0 ? 0 : value * 10) + (s[k] - '0');
        }
    }
    if (value >= 0) p.push_back(value);
    const char final = k < s.size() ? s[k] : '\0';
    // A missing parameter and a zero both take the default, so ESC [ H and ESC [ 0;0 H both go to
    // the top left cell.
    auto arg = [&p](std::size_t n, int dflt) { return n < p.size() && p[n] > 0 ? p[n] : dflt; };
    if (priv) {
        if (final == '$' && k + 1 < s.size() && s[k + 1] == 'p') return k + 2;  // a mode query
        // c: the Linux console's cursor look.
        if (final != 'h' && final != 'l' && final != 'c') ADD_FAILURE() << "private sequence ending " << final;
        // Only the first parameter is looked at; other private modes pass without changing the
        // model.
        if (!p.empty() && p[0] == 25) cursorVisible_ = final == 'h';
        if (!p.empty() && p[0] == 1) appCursor_ = final == 'h';
        return k + 1;
    }
    switch (final) {
        case 'H':
            r_ = arg(0, 1) - 1;
            c_ = arg(1, 1) - 1;
            pending_ = false;
            break;
        case 'G':
            c_ = arg(0, 1) - 1;
            pending_ = false;
            break;
        case 'd':
            // This sets the row but keeps the column, so a due wrap still matters, unlike for H
            // and G, which set the column themselves.
            NotFromTheMargin("row move");
            r_ = arg(0, 1) - 1;
            pending_ = false;
            break;
        case 'A':
            NotFromTheMargin("cursor up");
            r_ = std::max(0, r_ - arg(0, 1));
            pending_ = false;
            break;
        case 'B':
            NotFromTheMargin("cursor down");
            r_ = std::min(rows_ - 1, r_ + arg(0, 1));
            pending_ = false;
            break;
        case 'C':
            NotFromTheMargin("cursor right");
            c_ = std::min(columns_ - 1, c_ + arg(0, 1));
            pending_ = false;
            break;
        case 'D':
            NotFromTheMargin("cursor left");
            c_ = std::max(0, c_ - arg(0, 1));
            pending_ = false;
            break;
        case 'm': Sgr(p); break;
        case 'K': Erase(r_ * columns_ + c_, (r_ + 1) * columns_); break;
        // Stops at the row's end: with 80 columns and the cursor at column index 78, a count of 5
        // clears two cells.
        case 'X': Erase(r_ * columns_ + c_, r_ * columns_ + std::min(columns_, c_ + arg(0, 1))); break;
        case 'J':
            if (arg(0, 0) == 2) Erase(0, rows_ * columns_);
            else Erase(r_ * columns_ + c_, rows_ * columns_);
            break;
        case 'b':
            // Goes through Print, so repeated characters wrap and take the current pen like
            // written ones.
            for (int n = arg(0, 1); n > 0; --n) Print(last_);
            break;
        case 'r':  // the scrolling region: the whole screen here; it homes the cursor
            r_ = c_ = 0;
            pending_ = false;
            break;
        case 'h':
        case 'l': break;  // modes such as insert and the cursor's look
        default: ADD_FAILURE() << "sequence ending " << final;
    }
    return k + 1;
}

// The flush comes first because pread goes to the descriptor, past the stream's buffer. pread
// takes its own offset and leaves the file position alone, so the writer carries on where it was.
// The file must be open for reading too, and its position at the end of what was written.
std::string FeedNewBytes(std::FILE* file, long& readSoFar, MiniTerminal& terminal) {
    std::fflush(file);
    const long end = std::ftell(file);
    std::string bytes(static_cast<std::size_t>(end - readSoFar), '\0');
    [[maybe_unused]] ssize_t n = pread(fileno(file), bytes.data(), bytes.size(), readSoFar);
    readSoFar = end;
    terminal.Feed(bytes);
    return bytes;
}

}  // namespace zepo_test
