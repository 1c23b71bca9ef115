// The bytes that bring a terminal from what it shows to the 80 x 25 cells:
// a shadow of the terminal, the cells that differ, the cheapest cursor move
// between them and the shortest change of rendition, by the real length of
// each sequence of this terminal. Writes into a buffer only; the screen sends it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vt/terminal_profile.h"
#include "platform/text_buffer.h"

namespace plat {

// The rendition the terminal is in.
struct Pen {
    bool known = false;
    int fg = -1, bg = -1;
    bool bold = false, blink = false, reverse = false, underline = false;
    bool lineDrawing = false;
};

// What a change of rendition writes, decided in one place that the cell
// writer and the gap filling both ask. lineDrawing: 1 on, 0 off, -1 either.
// Appends the bytes to out and returns the pen after them.
Pen AppendStyle(const TerminalProfile& p, const Pen& from, const CellStyle& st, bool blank, int lineDrawing, std::string& out);
// How many bytes AppendStyle would write.
int StyleCost(const TerminalProfile& p, const Pen& from, const CellStyle& st, bool blank, int lineDrawing, Pen* after = nullptr);

class TerminalWriter {
public:
    explicit TerminalWriter(const TerminalProfile& profile) : p_(profile) {}

    // Takes in the profile once it is loaded: the tables the writer reads per cell.
    void Prepare();

    // The terminal's size; the cells keep to its top-left 80 x 25.
    void SetSize(int rows, int columns);
    // Line feed moves straight down (the terminal's output post-processing is off).
    void SetBareLineFeed(bool bare) { bareLineFeed_ = bare; }

    // Nothing is known of the terminal any more: every cell is written again.
    void ForgetCells();
    void ForgetPenAndCursor();
    // Clears the terminal in the text screen's black.
    void Clear();
    // Writes the cells that differ from the shadow, in the rows of compare
    // and in every row not drawn since the cells were forgotten.
    void DrawCells(const std::uint8_t* cells, RowMask compare = kAllRows);
    // How many rows DrawCells would write now.
    int RowsToDraw(const std::uint8_t* cells, RowMask compare = kAllRows) const;
    // Erases what a larger terminal shows beyond the 80 x 25 cells.
    void EraseOutside();
    // The cursor shown at 0-based (row, column), or hidden; where the terminal
    // cannot hide it, it waits at column 1 of row 25.
    void PlaceCursor(bool visible, int row, int column, const std::uint8_t* cells);
    // Plain text in one attribute from (row, column) on, without a screen behind.
    void WriteText(int row, int column, std::string_view text, std::uint8_t attr, int maxColumns);
    // One cell of a character the code page lacks, given in the terminal's own
    // bytes, behind the last text written.
    void WriteForeign(std::string_view bytes, std::uint8_t attr);
    // Rendition back to the terminal's normal, line drawing off.
    void EndStyles();
    // An absolute move, as for handing the terminal over.
    void MoveAbsolute(int row, int column);
    void Emit(std::string_view bytes) { buf_.append(bytes); }
    void EmitCursorShown(bool shown);

    std::string& Bytes() { return buf_; }

private:
    static constexpr std::uint16_t kUnknown = 0xFFFF;
    // A cell's fingerprint: what it shows, as one number. Two cells with the
    // same fingerprint look alike; a blank shows its background only (and
    // underline or reverse where those are the attributes).
    std::uint16_t FingerprintOf(std::uint8_t ch, std::uint8_t attr) const {
        return IsBlank(ch, attr) ? blankFingerprint_[attr] : static_cast<std::uint16_t>((ch << 8) | attr);
    }
    bool IsBlank(std::uint8_t ch, std::uint8_t attr) const { return p_.blankGlyph[ch] || blankAttr_[attr]; }
    // Blanks leave line drawing too, so that a multiplexer keeps them as text.
    int LineOf(std::uint8_t ch, std::uint8_t attr) const { return !IsBlank(ch, attr) && p_.lineDrawing[ch] != 0 ? 1 : 0; }
    int GlyphBytes(std::uint8_t ch, std::uint8_t attr) const {
        return IsBlank(ch, attr) || p_.lineDrawing[ch] != 0 ? 1 : static_cast<int>(p_.glyph[ch].size());
    }
    // next: the cell drawn after this one, or -1.
    void SetStyle(std::uint8_t ch, std::uint8_t attr, int nextCh = -1, int nextAttr = -1);
    void WriteCell(std::uint8_t ch, std::uint8_t attr, int nextCh = -1, int nextAttr = -1);
    // A stretch of one row's changed cells, columns [from, to).
    // No initialisers: a present keeps an array of them on the stack, filled
    // only as far as used.
    struct Span {
        int row, from, to;
    };
    // Works out the fingerprints of a row to draw and its stretches (split:
    // each apart, else one over all that changed); returns how many it put
    // into spans.
    int PrepareRow(int r, const std::uint8_t* cells, bool split, Span* spans);
    bool RowToDraw(int r, const std::uint8_t* cells, RowMask compare) const;
    void DrawSpan(const Span& span, const std::uint8_t* cells);
    static constexpr int kMostSpans = kScreenRows * kScreenColumns / 2;
    void DrawInBestOrder(const Span* spans, int count, const std::uint8_t* cells);
    void DrawNearestFirst(const Span* spans, int count, const std::uint8_t* cells);
    // The stretches cut where the rendition changes; returns how many pieces.
    int SplitByRendition(const Span* spans, int count, const std::uint8_t* cells, Span* pieces) const;
    struct WriterState {
        Pen pen;
        int penCell, row, column;
        std::array<std::uint16_t, kScreenCells> shadow;
    };
    WriterState SaveState() const;
    void RestoreState(const WriterState& state);
    // A way from the cursor to a cell: staying, the wrap a glyph at the margin
    // makes, one absolute move, or an optional carriage return, a vertical part
    // and a horizontal part. Planning costs each by the real bytes; the output
    // writes the plan chosen.
    enum class Vertical { kNone, kDown1, kDown, kUp1, kUp, kVpa };
    enum class Horizontal { kNone, kRewrite, kRight1, kRight, kLeft1, kLeft, kHpa };
    struct VerticalPart {
        Vertical kind = Vertical::kNone;
        int cost = 1 << 20;
    };
    struct HorizontalPart {
        Horizontal kind = Horizontal::kNone;
        int cost = 1 << 20;
    };
    struct MovePlan {
        enum Kind { kStay, kWrap, kAbsolute, kRelative } kind = kStay;
        bool carriageReturn = false;
        Vertical vertical = Vertical::kNone;
        Horizontal horizontal = Horizontal::kNone;
        int cost = 0;
    };
    // The cheapest way there; cells (may be null) are the screen being drawn,
    // whose unchanged cells between may be written over instead of moved past.
    // beforeGlyph: a glyph is written there next. target: that cell's
    // attribute for the rendition it will need, or -1.
    MovePlan PlanMove(int row, int column, const std::uint8_t* cells, bool beforeGlyph, int targetCh, int targetAttr);
    VerticalPart PlanVertical(int row);
    HorizontalPart PlanHorizontal(int row, int from, int column, const std::uint8_t* cells, int targetCh, int targetAttr);
    void AppendMove(const MovePlan& plan, int row, int column, const std::uint8_t* cells);
    void AppendVertical(Vertical kind, int row);
    void AppendHorizontal(Horizontal kind, int row, int from, int column, const std::uint8_t* cells);
    void MoveTo(int row, int column, const std::uint8_t* cells, bool beforeGlyph, int targetCh = -1, int targetAttr = -1);
    int RewriteCost(int row, int from, int to, const std::uint8_t* cells, int targetCh, int targetAttr) const;

    const std::string& Cup(int row, int column);
    const std::string& Cached(std::string* slots, int index, const char* cap, int p1, int p2 = 0) {
        std::string& slot = slots[index];
        if (slot.empty()) slot = FormatCap(p_, cap, p1, p2);
        return slot;
    }

    const TerminalProfile& p_;
    std::array<bool, 256> blankAttr_{};
    std::array<std::uint16_t, 256> blankFingerprint_{};
    int rows_ = kScreenRows;
    int columns_ = kScreenColumns;
    bool bareLineFeed_ = true;

    // What the terminal shows: a fingerprint per cell, kUnknown where not known.
    std::array<std::uint16_t, kScreenCells> shadow_{};
    // The fingerprints of the cells being drawn, for the rows being drawn.
    std::array<std::uint16_t, kScreenCells> prints_{};
    // The cells of each row as last drawn, and whether the shadow holds them:
    // an unchanged row costs a compare.
    std::array<std::uint8_t, kScreenBytes> drawn_{};
    std::array<bool, kScreenRows> rowDrawn_{};
    Pen pen_;
    // The attribute and line drawing of the glyph the pen was last set for
    // (-1: none), for which it is exactly right.
    int penCell_ = -1;
    static int PenCell(std::uint8_t attr, int lineDrawing) { return attr * 2 + lineDrawing; }
    int curRow_ = -1;  // -1: not known
    int curColumn_ = -1;
    bool cursorKnown_ = false;
    bool cursorShown_ = false;
    std::string buf_;

    // The change of rendition from a pen to a cell's attribute, kept as
    // worked out: the same few changes come up at every key.
    struct StyleStep {
        static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;
        std::uint32_t key = kEmpty;
        Pen after;
        std::string bytes;
    };
    static constexpr int kStepBits = 9;
    const StyleStep& Step(const Pen& from, std::uint8_t attr, bool blank, int lineDrawing) const;
    mutable std::array<StyleStep, 1 << kStepBits> steps_{};

    // Formatted moves, made on first use.
    std::array<std::string, kScreenCells> cup_{};
    std::array<std::string, 81> hpa_{}, cuf_{}, cub_{}, rep_{}, ech_{};
    std::array<std::string, 26> vpa_{}, cud_{}, cuu_{};
};

}  // namespace plat
