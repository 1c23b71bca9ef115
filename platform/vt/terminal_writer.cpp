#include "platform/vt/terminal_writer.h"

#include <cstring>

namespace plat {

namespace {

constexpr int kColumns = kScreenColumns;
constexpr int kRows = kScreenRows;
// Unchanged cells further apart than this are never cheaper written over than
// jumped: every move sequence is shorter.
constexpr int kLongestRewrite = 8;
constexpr int kNever = 1 << 20;
constexpr std::string_view kHide = "\x1b[?25l";
constexpr std::string_view kShow = "\x1b[?25h";

struct Counter {
    int bytes = 0;
    void operator()(std::string_view s) { bytes += static_cast<int>(s.size()); }
};

struct Appender {
    std::string& out;
    void operator()(std::string_view s) { out.append(s); }
};

// Renditions that are each ESC [ params m go out as one, the reset first.
template <class Out>
class SgrJoin {
public:
    SgrJoin(const TerminalProfile& p, Out& out) : p_(p), out_(out) {}
    void Reset() {
        if (p_.sgr0.plain) reset_ = true;
        else out_(p_.sgr0.bytes);
    }
    void Add(const SgrPiece& piece) {
        if (piece.bytes.empty()) return;
        if (piece.plain) {
            joined_[count_++] = &piece;
            return;
        }
        // One that cannot join goes out at once, after the reset.
        if (reset_) {
            out_(p_.sgr0.bytes);
            reset_ = false;
        }
        out_(piece.bytes);
    }
    void Finish() {
        if (reset_) out_(p_.sgr0Prefix);
        if (count_ == 1 && !reset_) {
            out_(joined_[0]->bytes);
        } else if (count_ > 0 || reset_) {
            out_("\x1b[");
            if (reset_) out_(count_ > 0 ? std::string_view("0;") : std::string_view(""));
            for (int i = 0; i < count_; ++i) {
                if (i > 0) out_(";");
                out_(joined_[i]->params);
            }
            out_("m");
        }
        if (reset_) out_(p_.sgr0Suffix);
    }

private:
    const TerminalProfile& p_;
    Out& out_;
    const SgrPiece* joined_[8]{};
    int count_ = 0;
    bool reset_ = false;
};

// The standard ends of one attribute: where the entry's own start of it is
// the plain ESC [ n m, every terminal that takes it takes these too.
const SgrPiece kBoldOff{"\x1b[22m", "22", true};
const SgrPiece kBlinkOff{"\x1b[25m", "25", true};
const SgrPiece kReverseOff{"\x1b[27m", "27", true};
const SgrPiece kUnderlineOff{"\x1b[24m", "24", true};

bool EndsPlainly(const SgrPiece& on, const char* params) { return on.plain && on.params == params; }

// One attribute left behind without the reset, where that can be said.
const SgrPiece* EndOf(const TerminalProfile& p, int which) {
    switch (which) {
        case 0: return EndsPlainly(p.bold, "1") ? &kBoldOff : nullptr;
        case 1: return EndsPlainly(p.blink, "5") ? &kBlinkOff : nullptr;
        case 2: return EndsPlainly(p.rev, "7") ? &kReverseOff : nullptr;
        default: return EndsPlainly(p.smul, "4") ? &kUnderlineOff : nullptr;
    }
}

// The change to st, through the reset or, where each attribute to leave has
// its own end, without it.
template <class Out>
Pen ChangeStyleBy(const TerminalProfile& p, const Pen& from, const CellStyle& st, bool blank, int lineDrawing, bool reset,
                  Out& out) {
    Pen to = from;
    SgrJoin<Out> sgr(p, out);
    if (reset) {
        if (from.lineDrawing && !p.sgr0EndsLineDrawing) out(p.rmacs);
        sgr.Reset();
        to = Pen{};
        to.known = true;
    } else {
        // The foreground, bold and blink of a blank do not show.
        if (!blank && from.bold && !st.bold) {
            sgr.Add(*EndOf(p, 0));
            to.bold = false;
        }
        if (!blank && from.blink && !st.blink) {
            sgr.Add(*EndOf(p, 1));
            to.blink = false;
        }
        if (from.reverse && !st.reverse) {
            sgr.Add(*EndOf(p, 2));
            to.reverse = false;
        }
        if (from.underline && !st.underline) {
            sgr.Add(*EndOf(p, 3));
            to.underline = false;
        }
    }
    if (p.depth != ColourDepth::kNone) {
        if (!blank && st.foreground >= 0 && st.foreground != to.fg) {
            sgr.Add(p.setaf[static_cast<std::size_t>(st.foreground)]);
            to.fg = st.foreground;
        }
        if (st.background >= 0 && st.background != to.bg) {
            sgr.Add(p.setab[static_cast<std::size_t>(st.background)]);
            to.bg = st.background;
        }
    }
    if (!blank && st.bold && !to.bold) {
        sgr.Add(p.bold);
        to.bold = true;
    }
    if (!blank && st.blink && !to.blink) {
        sgr.Add(p.blink);
        to.blink = true;
    }
    if (st.reverse && !to.reverse) {
        sgr.Add(p.rev);
        to.reverse = true;
    }
    if (st.underline && !to.underline) {
        sgr.Add(p.smul);
        to.underline = true;
    }
    sgr.Finish();
    if (lineDrawing == 1 && !to.lineDrawing) {
        out(p.smacs);
        to.lineDrawing = true;
    } else if (lineDrawing == 0 && to.lineDrawing) {
        out(p.rmacs);
        to.lineDrawing = false;
    }
    return to;
}

template <class Out>
Pen ChangeStyle(const TerminalProfile& p, const Pen& from, const CellStyle& st, bool blank, int lineDrawing, Out& out) {
    const bool leaveBold = !blank && from.bold && !st.bold, leaveBlink = !blank && from.blink && !st.blink;
    const bool leaveReverse = from.reverse && !st.reverse, leaveUnderline = from.underline && !st.underline;
    if (!from.known) return ChangeStyleBy(p, from, st, blank, lineDrawing, true, out);
    if (!leaveBold && !leaveBlink && !leaveReverse && !leaveUnderline)
        return ChangeStyleBy(p, from, st, blank, lineDrawing, false, out);
    const bool canEnd = (!leaveBold || EndOf(p, 0)) && (!leaveBlink || EndOf(p, 1)) &&
                        (!leaveReverse || EndOf(p, 2)) && (!leaveUnderline || EndOf(p, 3));
    if (canEnd) {
        // The reset may still be shorter: it clears several at once.
        Counter ended, reset;
        ChangeStyleBy(p, from, st, blank, lineDrawing, false, ended);
        ChangeStyleBy(p, from, st, blank, lineDrawing, true, reset);
        if (ended.bytes <= reset.bytes) return ChangeStyleBy(p, from, st, blank, lineDrawing, false, out);
    }
    return ChangeStyleBy(p, from, st, blank, lineDrawing, true, out);
}

// The first cell of a row that differs from the row before, and one past the
// last: 8 bytes (4 cells) at a time, then cell by cell.
int FirstChangedCell(const std::uint8_t* now, const std::uint8_t* before) {
    int at = 0;
    for (; at + 8 <= kRowBytes; at += 8) {
        std::uint64_t a, b;
        std::memcpy(&a, now + at, 8);
        std::memcpy(&b, before + at, 8);
        if (a != b) break;
    }
    int cell = at / 2;
    while (cell < kColumns && now[cell * 2] == before[cell * 2] && now[cell * 2 + 1] == before[cell * 2 + 1]) ++cell;
    return cell;
}

int EndOfChangedCells(const std::uint8_t* now, const std::uint8_t* before) {
    int at = kRowBytes;
    for (; at >= 8; at -= 8) {
        std::uint64_t a, b;
        std::memcpy(&a, now + at - 8, 8);
        std::memcpy(&b, before + at - 8, 8);
        if (a != b) break;
    }
    int cell = at / 2;
    while (cell > 0 && now[cell * 2 - 2] == before[cell * 2 - 2] && now[cell * 2 - 1] == before[cell * 2 - 1]) --cell;
    return cell;
}

int Repeated(const std::string& piece, int times) { return static_cast<int>(piece.size()) * times; }

}  // namespace

Pen AppendStyle(const TerminalProfile& p, const Pen& from, const CellStyle& st, bool blank, int lineDrawing, std::string& out) {
    Appender a{out};
    return ChangeStyle(p, from, st, blank, lineDrawing, a);
}

int StyleCost(const TerminalProfile& p, const Pen& from, const CellStyle& st, bool blank, int lineDrawing, Pen* after) {
    Counter c;
    const Pen to = ChangeStyle(p, from, st, blank, lineDrawing, c);
    if (after != nullptr) *after = to;
    return c.bytes;
}

void TerminalWriter::SetSize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
}

void TerminalWriter::ForgetCells() {
    shadow_.fill(kUnknown);
    rowDrawn_.fill(false);
}

void TerminalWriter::ForgetPenAndCursor() {
    pen_.known = false;
    penCell_ = -1;
    curRow_ = -1;
    cursorKnown_ = false;
}

const std::string& TerminalWriter::Cup(int row, int column) {
    return Cached(cup_.data(), row * kColumns + column, p_.cup, row, column);
}

void TerminalWriter::Prepare() {
    for (int a = 0; a < 256; ++a) {
        const auto i = static_cast<std::size_t>(a);
        const CellStyle& st = p_.style[i];
        blankAttr_[i] = st.blank;
        const int keep = (st.underline || st.reverse) ? (a & 0x7F) : (a & 0x70);
        blankFingerprint_[i] = static_cast<std::uint16_t>((' ' << 8) | keep);
    }
    for (auto* table : {&hpa_, &cuf_, &cub_, &rep_, &ech_}) table->fill(std::string());
    for (auto* table : {&vpa_, &cud_, &cuu_}) table->fill(std::string());
    cup_.fill(std::string());
    for (StyleStep& step : steps_) step.key = StyleStep::kEmpty;
}

void TerminalWriter::SetStyle(std::uint8_t ch, std::uint8_t attr, int nextCh, int nextAttr) {
    const bool blank = IsBlank(ch, attr);
    const int cell = PenCell(attr, LineOf(ch, attr));
    // The rendition of the last glyph serves every cell of its attribute.
    if (cell == penCell_) return;
    if (blank && nextAttr >= 0) {
        // A blank shows its background only: where the glyph drawn next has
        // that background too, the blank may take its whole rendition at once.
        const auto nch = static_cast<std::uint8_t>(nextCh), nattr = static_cast<std::uint8_t>(nextAttr);
        const CellStyle& mine = p_.style[attr];
        const CellStyle& next = p_.style[nattr];
        if (!IsBlank(nch, nattr) && LineOf(nch, nattr) == 0 && next.background == mine.background &&
            next.reverse == mine.reverse && next.underline == mine.underline) {
            // Each step is read before the next is asked for: they share slots.
            const StyleStep& forBlank = Step(pen_, attr, true, 0);
            const auto blankBytes = forBlank.bytes.size();
            // A pen that serves the blank already is left for the glyph to change.
            if (blankBytes > 0) {
                const Pen afterBlank = forBlank.after;
                const int apart = static_cast<int>(blankBytes + Step(afterBlank, nattr, false, 0).bytes.size());
                const StyleStep& joined = Step(pen_, nattr, false, 0);
                if (static_cast<int>(joined.bytes.size()) <= apart) {
                    buf_ += joined.bytes;
                    pen_ = joined.after;
                    penCell_ = PenCell(nattr, 0);
                    return;
                }
            }
        }
    }
    const StyleStep& step = Step(pen_, attr, blank, LineOf(ch, attr));
    buf_ += step.bytes;
    pen_ = step.after;
    penCell_ = blank ? -1 : cell;
}

const TerminalWriter::StyleStep& TerminalWriter::Step(const Pen& from, std::uint8_t attr, bool blank, int lineDrawing) const {
    const std::uint32_t pen = (from.known ? 1u : 0u) | static_cast<std::uint32_t>(from.fg + 1) << 1 |
                              static_cast<std::uint32_t>(from.bg + 1) << 6 | (from.bold ? 1u : 0u) << 10 |
                              (from.blink ? 1u : 0u) << 11 | (from.reverse ? 1u : 0u) << 12 |
                              (from.underline ? 1u : 0u) << 13 | (from.lineDrawing ? 1u : 0u) << 14;
    const std::uint32_t key = pen | static_cast<std::uint32_t>(attr) << 16 | (blank ? 1u : 0u) << 24 |
                              static_cast<std::uint32_t>(lineDrawing + 1) << 25;
    StyleStep& slot = steps_[(key * 2654435761u) >> (32 - kStepBits)];
    if (slot.key != key) {
        slot.key = key;
        slot.bytes.clear();
        slot.after = AppendStyle(p_, from, p_.style[attr], blank, lineDrawing, slot.bytes);
    }
    return slot;
}

void TerminalWriter::WriteCell(std::uint8_t ch, std::uint8_t attr, int nextCh, int nextAttr) {
    // The rendition of the last glyph serves every cell of its attribute.
    if (PenCell(attr, LineOf(ch, attr)) != penCell_) SetStyle(ch, attr, nextCh, nextAttr);
    const bool blank = IsBlank(ch, attr);
    const char line = blank ? 0 : p_.lineDrawing[ch];
    if (line != 0) buf_.push_back(p_.acs[static_cast<unsigned char>(line)]);
    else if (blank) buf_.push_back(' ');
    else buf_ += p_.glyph[ch];
    ++curColumn_;
    if (!blank && p_.unsureWidth[ch]) curRow_ = -1;
}

int TerminalWriter::RewriteCost(int row, int from, int to, const std::uint8_t* cells, int targetCh, int targetAttr) const {
    if (cells == nullptr || to - from > kLongestRewrite || !pen_.known) return kNever;
    Pen pen = pen_;
    int penCell = penCell_;
    int cost = 0;
    for (int c = from; c < to; ++c) {
        const std::uint8_t ch = cells[CellOffset(c + 1, row + 1)];
        const std::uint8_t attr = cells[CellOffset(c + 1, row + 1) + 1];
        if (shadow_[static_cast<std::size_t>(row * kColumns + c)] != FingerprintOf(ch, attr)) return kNever;
        const bool blank = IsBlank(ch, attr);
        if (!blank && p_.unsureWidth[ch]) return kNever;
        const int cell = PenCell(attr, LineOf(ch, attr));
        if (cell != penCell) {
            const StyleStep& step = Step(pen, attr, blank, LineOf(ch, attr));
            cost += static_cast<int>(step.bytes.size());
            pen = step.after;
            penCell = blank ? -1 : cell;
        }
        cost += GlyphBytes(ch, attr);
    }
    if (targetAttr >= 0) {
        const auto ch = static_cast<std::uint8_t>(targetCh);
        const auto attr = static_cast<std::uint8_t>(targetAttr);
        // The rendition the written cells leave may be nearer to, or further
        // from, what the target cell needs.
        cost += static_cast<int>(Step(pen, attr, IsBlank(ch, attr), LineOf(ch, attr)).bytes.size()) -
                static_cast<int>(Step(pen_, attr, IsBlank(ch, attr), LineOf(ch, attr)).bytes.size());
    }
    return cost;
}

TerminalWriter::VerticalPart TerminalWriter::PlanVertical(int row) {
    VerticalPart best;
    auto consider = [&best](Vertical kind, int cost) {
        if (cost < best.cost) best = {kind, cost};
    };
    const int dr = row - curRow_;
    if (dr == 0) consider(Vertical::kNone, 0);
    if (dr > 0) {
        if (!p_.cud1.empty() && (bareLineFeed_ || p_.cud1 != "\n")) consider(Vertical::kDown1, Repeated(p_.cud1, dr));
        if (p_.cud != nullptr) consider(Vertical::kDown, static_cast<int>(Cached(cud_.data(), dr, p_.cud, dr).size()));
    }
    if (dr < 0) {
        if (!p_.cuu1.empty()) consider(Vertical::kUp1, Repeated(p_.cuu1, -dr));
        if (p_.cuu != nullptr) consider(Vertical::kUp, static_cast<int>(Cached(cuu_.data(), -dr, p_.cuu, -dr).size()));
    }
    if (dr != 0 && p_.vpa != nullptr) consider(Vertical::kVpa, static_cast<int>(Cached(vpa_.data(), row, p_.vpa, row).size()));
    return best;
}

TerminalWriter::HorizontalPart TerminalWriter::PlanHorizontal(int row, int from, int column, const std::uint8_t* cells,
                                                              int targetCh, int targetAttr) {
    HorizontalPart best;
    auto consider = [&best](Horizontal kind, int cost) {
        if (cost < best.cost) best = {kind, cost};
    };
    const int dc = column - from;
    if (dc == 0) consider(Horizontal::kNone, 0);
    if (dc > 0) {
        consider(Horizontal::kRewrite, RewriteCost(row, from, column, cells, targetCh, targetAttr));
        if (!p_.cuf1.empty()) consider(Horizontal::kRight1, Repeated(p_.cuf1, dc));
        if (p_.cuf != nullptr) consider(Horizontal::kRight, static_cast<int>(Cached(cuf_.data(), dc, p_.cuf, dc).size()));
    }
    if (dc < 0) {
        if (!p_.cub1.empty()) consider(Horizontal::kLeft1, Repeated(p_.cub1, -dc));
        if (p_.cub != nullptr) consider(Horizontal::kLeft, static_cast<int>(Cached(cub_.data(), -dc, p_.cub, -dc).size()));
    }
    if (dc != 0 && p_.hpa != nullptr)
        consider(Horizontal::kHpa, static_cast<int>(Cached(hpa_.data(), column, p_.hpa, column).size()));
    return best;
}

TerminalWriter::MovePlan TerminalWriter::PlanMove(int row, int column, const std::uint8_t* cells, bool beforeGlyph,
                                                  int targetCh, int targetAttr) {
    MovePlan plan;
    const bool known = curRow_ >= 0;
    const bool atMargin = known && curColumn_ >= columns_;
    if (known && !atMargin && curRow_ == row && curColumn_ == column) {
        plan.kind = MovePlan::kStay;
        return plan;
    }
    if (atMargin && beforeGlyph && p_.autoMargin && p_.delayedWrap && column == 0 && row == curRow_ + 1 &&
        columns_ == kColumns) {
        // Waiting at the margin: the next glyph wraps onto the next row by itself.
        plan.kind = MovePlan::kWrap;
        return plan;
    }
    plan.kind = MovePlan::kAbsolute;
    plan.cost = static_cast<int>(Cup(row, column).size());
    if (!known) return plan;
    const VerticalPart v = PlanVertical(row);
    if (v.cost >= kNever) return plan;
    // At the margin the terminal waits to wrap: only a carriage return is
    // sure to move from there.
    if (!atMargin) {
        const HorizontalPart h = PlanHorizontal(row, curColumn_, column, cells, targetCh, targetAttr);
        if (v.cost + h.cost < plan.cost) plan = {MovePlan::kRelative, false, v.kind, h.kind, v.cost + h.cost};
    }
    if (!p_.cr.empty()) {
        const HorizontalPart h = PlanHorizontal(row, 0, column, cells, targetCh, targetAttr);
        const int cost = static_cast<int>(p_.cr.size()) + v.cost + h.cost;
        if (cost < plan.cost) plan = {MovePlan::kRelative, true, v.kind, h.kind, cost};
    }
    return plan;
}

void TerminalWriter::AppendVertical(Vertical kind, int row) {
    const int dr = row - curRow_;
    switch (kind) {
        case Vertical::kNone: break;
        case Vertical::kDown1: for (int i = 0; i < dr; ++i) buf_ += p_.cud1; break;
        case Vertical::kDown: buf_ += cud_[static_cast<std::size_t>(dr)]; break;
        case Vertical::kUp1: for (int i = 0; i < -dr; ++i) buf_ += p_.cuu1; break;
        case Vertical::kUp: buf_ += cuu_[static_cast<std::size_t>(-dr)]; break;
        case Vertical::kVpa: buf_ += vpa_[static_cast<std::size_t>(row)]; break;
    }
}

void TerminalWriter::AppendHorizontal(Horizontal kind, int row, int from, int column, const std::uint8_t* cells) {
    const int dc = column - from;
    switch (kind) {
        case Horizontal::kNone: break;
        case Horizontal::kRewrite:
            curRow_ = row;
            curColumn_ = from;
            for (int c = from; c < column; ++c) {
                const int at = CellOffset(c + 1, row + 1);
                WriteCell(cells[at], cells[at + 1]);
            }
            break;
        case Horizontal::kRight1: for (int i = 0; i < dc; ++i) buf_ += p_.cuf1; break;
        case Horizontal::kRight: buf_ += cuf_[static_cast<std::size_t>(dc)]; break;
        case Horizontal::kLeft1: for (int i = 0; i < -dc; ++i) buf_ += p_.cub1; break;
        case Horizontal::kLeft: buf_ += cub_[static_cast<std::size_t>(-dc)]; break;
        case Horizontal::kHpa: buf_ += hpa_[static_cast<std::size_t>(column)]; break;
    }
}

void TerminalWriter::AppendMove(const MovePlan& plan, int row, int column, const std::uint8_t* cells) {
    switch (plan.kind) {
        case MovePlan::kStay: return;
        case MovePlan::kWrap: break;
        case MovePlan::kAbsolute: buf_ += Cup(row, column); break;
        case MovePlan::kRelative:
            if (plan.carriageReturn) buf_ += p_.cr;
            AppendVertical(plan.vertical, row);
            AppendHorizontal(plan.horizontal, row, plan.carriageReturn ? 0 : curColumn_, column, cells);
            break;
    }
    curRow_ = row;
    curColumn_ = column;
}

void TerminalWriter::MoveTo(int row, int column, const std::uint8_t* cells, bool beforeGlyph, int targetCh, int targetAttr) {
    AppendMove(PlanMove(row, column, cells, beforeGlyph, targetCh, targetAttr), row, column, cells);
}

void TerminalWriter::Clear() {
    // What another program may have left: a scrolling region (a line feed
    // would scroll inside it) and insert mode.
    if (pen_.lineDrawing) {
        buf_ += p_.rmacs;
        pen_.lineDrawing = false;
        penCell_ = -1;
    }
    if (p_.csr != nullptr) buf_ += FormatCap(p_, p_.csr, 0, rows_ - 1);
    buf_ += p_.rmir;
    // Where line drawing is shifted in (SO), its set must be chosen first.
    if (p_.lineDrawingUsed) buf_ += p_.enacs;
    CellStyle st;
    st.foreground = -1;
    st.background = -1;
    std::uint16_t blankFingerprint = kUnknown;
    if (p_.depth == ColourDepth::kNone) {
        blankFingerprint = FingerprintOf(' ', 0x07);
    } else if (p_.bce && rows_ == kRows && columns_ == kColumns) {
        // The erase takes the background colour: black, as the text screen's.
        // In a larger terminal it would colour the cells beyond the screen too.
        st.background = 0;
        blankFingerprint = FingerprintOf(' ', 0x07);
    }
    pen_ = AppendStyle(p_, Pen{}, st, true, 0, buf_);
    penCell_ = -1;
    buf_ += !p_.clear.empty() ? p_.clear : Cup(0, 0);
    if (p_.clear.empty()) buf_ += p_.ed;
    curRow_ = 0;
    curColumn_ = 0;
    shadow_.fill(blankFingerprint);
    rowDrawn_.fill(false);
}

bool TerminalWriter::RowToDraw(int r, const std::uint8_t* cells, RowMask compare) const {
    const std::size_t at = static_cast<std::size_t>(r) * kRowBytes;
    return !rowDrawn_[static_cast<std::size_t>(r)] ||
           ((compare & (RowMask{1} << r)) != 0 && std::memcmp(cells + at, drawn_.data() + at, kRowBytes) != 0);
}

int TerminalWriter::RowsToDraw(const std::uint8_t* cells, RowMask compare) const {
    int count = 0;
    for (int r = 0; r < kRows; ++r) count += RowToDraw(r, cells, compare) ? 1 : 0;
    return count;
}

void TerminalWriter::DrawCells(const std::uint8_t* cells, RowMask compare) {
    int rows[kRows];
    int count = 0;
    for (int r = 0; r < kRows; ++r) {
        if (RowToDraw(r, cells, compare)) rows[count++] = r;
    }
    // A few rows (a bar moved, a character typed) go row by row, each as one
    // stretch: no other order is much shorter there, and weighing orders
    // would cost more than it saves.
    const bool rowByRow = count <= 3;
    Span spans[kMostSpans];
    int spanCount = 0;
    for (int i = 0; i < count; ++i) spanCount += PrepareRow(rows[i], cells, !rowByRow, spans + spanCount);
    if (rowByRow) {
        for (int i = 0; i < spanCount; ++i) DrawSpan(spans[i], cells);
    } else {
        DrawInBestOrder(spans, spanCount, cells);
    }
    for (int i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>(rows[i]) * kRowBytes;
        std::memcpy(drawn_.data() + at, cells + at, kRowBytes);
        rowDrawn_[static_cast<std::size_t>(rows[i])] = true;
    }
}

int TerminalWriter::PrepareRow(int r, const std::uint8_t* cells, bool split, Span* spans) {
    const std::uint8_t* row = cells + r * kRowBytes;
    const std::uint16_t* shadow = &shadow_[static_cast<std::size_t>(r * kColumns)];
    std::uint16_t* fingerprint = &prints_[static_cast<std::size_t>(r * kColumns)];
    // Cells as they were last drawn here are on the terminal already: the
    // shadow of a drawn row holds each cell's fingerprint, so only the span
    // between the first and the last cell that changed is looked at.
    int first = 0, end = kColumns;
    if (rowDrawn_[static_cast<std::size_t>(r)]) {
        const std::uint8_t* before = drawn_.data() + r * kRowBytes;
        first = FirstChangedCell(row, before);
        end = EndOfChangedCells(row, before);
        std::memcpy(fingerprint + end, shadow + end, static_cast<std::size_t>(kColumns - end) * sizeof fingerprint[0]);
    }
    for (int c = first; c < end; ++c) fingerprint[c] = FingerprintOf(row[c * 2], row[c * 2 + 1]);
    if (!split) {
        spans[0] = Span{r, first, end};
        return 1;
    }
    // Stretches of changed cells; a few right cells between stay inside one,
    // where moving past them or writing them over is the row's own choice.
    int count = 0;
    for (int c = first; c < end;) {
        if (fingerprint[c] == shadow[c]) {
            ++c;
            continue;
        }
        Span span{r, c, c + 1};
        for (int k = c + 1; k < end && k - span.to < kLongestRewrite; ++k)
            if (fingerprint[k] != shadow[k]) span.to = k + 1;
        spans[count++] = span;
        c = span.to;
    }
    return count;
}

void TerminalWriter::DrawNearestFirst(const Span* spans, int count, const std::uint8_t* cells) {
    // The stretches are in row order: where each row's begin.
    int rowStart[kRows + 1];
    for (int r = 0, i = 0; r <= kRows; ++r) {
        while (i < count && spans[i].row < r) ++i;
        rowStart[r] = i;
    }
    bool done[kScreenCells]{};
    int firstLeft = 0;
    int best = -1, bestCost = 0;
    auto weigh = [&](int i) {
        if (i >= count || done[i]) return;
        const Span& s = spans[i];
        const int at = CellOffset(s.from + 1, s.row + 1);
        const std::uint8_t ch = cells[at], attr = cells[at + 1];
        const int style = static_cast<int>(Step(pen_, attr, IsBlank(ch, attr), LineOf(ch, attr)).bytes.size());
        // Every move but staying, or the wrap from the margin, costs a byte at least.
        const bool free = (curRow_ == s.row && curColumn_ == s.from) ||
                          (curColumn_ >= columns_ && s.from == 0 && s.row == curRow_ + 1);
        if (best >= 0 && style + (free ? 0 : 1) >= bestCost) return;
        const int cost = style + PlanMove(s.row, s.from, cells, true, ch, attr).cost;
        if (best < 0 || cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    };
    int last = -1;
    for (int left = count; left > 0; --left) {
        while (done[firstLeft]) ++firstLeft;
        best = -1;
        // The stretches of the rows next to the cursor, and the first one
        // left in row order, are the ones worth weighing; the one after the
        // last drawn first, as it is most often the nearest.
        weigh(last + 1);
        weigh(firstLeft);
        if (curRow_ >= 0) {
            const int from = rowStart[curRow_ > 0 ? curRow_ - 1 : 0];
            const int to = rowStart[curRow_ + 2 < kRows ? curRow_ + 2 : kRows];
            for (int i = from > firstLeft ? from : firstLeft + 1; i < to; ++i) weigh(i);
        } else {
            for (int i = firstLeft + 1; i < count; ++i) weigh(i);
        }
        done[best] = true;
        last = best;
        DrawSpan(spans[best], cells);
    }
}

int TerminalWriter::SplitByRendition(const Span* spans, int count, const std::uint8_t* cells, Span* pieces) const {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Span& s = spans[i];
        const std::uint16_t* fingerprint = &prints_[static_cast<std::size_t>(s.row * kColumns)];
        const std::uint16_t* shadow = &shadow_[static_cast<std::size_t>(s.row * kColumns)];
        // A piece ends where a glyph needs another rendition than the glyph
        // before it; blanks go with the glyph they follow.
        Span piece{s.row, s.from, s.from};
        int lastPen = -1;
        for (int c = s.from; c < s.to; ++c) {
            if (fingerprint[c] == shadow[c]) continue;
            const int at = CellOffset(c + 1, s.row + 1);
            const std::uint8_t ch = cells[at], attr = cells[at + 1];
            if (!IsBlank(ch, attr)) {
                const int cell = PenCell(attr, LineOf(ch, attr));
                if (lastPen >= 0 && cell != lastPen) {
                    pieces[n++] = piece;
                    piece = Span{s.row, c, c};
                }
                lastPen = cell;
            }
            piece.to = c + 1;
        }
        if (piece.to > piece.from) pieces[n++] = piece;
    }
    return n;
}

void TerminalWriter::DrawInBestOrder(const Span* spans, int count, const std::uint8_t* cells) {
    // Row by row, or nearest first by pieces of one rendition (the bytes of
    // the move and the change of rendition to each left), so that the glyphs
    // of one colour follow each other down a frame: the shorter goes out.
    const std::size_t start = buf_.size();
    const WriterState before = SaveState();
    for (int i = 0; i < count; ++i) DrawSpan(spans[i], cells);
    const WriterState byRows = SaveState();
    const std::string rowBytes = buf_.substr(start);
    RestoreState(before);
    buf_.resize(start);
    // Each piece holds a cell at least.
    Span pieces[kScreenCells];
    DrawNearestFirst(pieces, SplitByRendition(spans, count, cells, pieces), cells);
    if (buf_.size() - start > rowBytes.size()) {
        RestoreState(byRows);
        buf_.resize(start);
        buf_ += rowBytes;
    }
}

TerminalWriter::WriterState TerminalWriter::SaveState() const {
    return WriterState{pen_, penCell_, curRow_, curColumn_, shadow_};
}

void TerminalWriter::RestoreState(const WriterState& state) {
    pen_ = state.pen;
    penCell_ = state.penCell;
    curRow_ = state.row;
    curColumn_ = state.column;
    shadow_ = state.shadow;
}

void TerminalWriter::DrawSpan(const Span& span, const std::uint8_t* cells) {
    const int r = span.row;
    const bool exact = rows_ == kRows && columns_ == kColumns;
    const std::uint8_t* row = cells + r * kRowBytes;
    std::uint16_t* shadow = &shadow_[static_cast<std::size_t>(r * kColumns)];
    const std::uint16_t* fingerprint = &prints_[static_cast<std::size_t>(r * kColumns)];
    const int end = span.to;
    int c = span.from;
    while (c < end) {
        if (fingerprint[c] == shadow[c]) {
            ++c;
            continue;
        }
        const std::uint8_t ch = cells[CellOffset(c + 1, r + 1)];
        const std::uint8_t attr = cells[CellOffset(c + 1, r + 1) + 1];
        const CellStyle& st = p_.style[attr];
        // The stretch of equal cells from here, ending at the last that differs:
        // cells already right at its end are left alone.
        int last = c;
        int differing = 0;
        int e = c;
        while (e < kColumns && fingerprint[e] == fingerprint[c]) {
            if (shadow[e] != fingerprint[e]) {
                last = e;
                ++differing;
            }
            ++e;
        }
        const bool blank = (fingerprint[c] >> 8) == ' ' && !st.reverse && !st.underline;
        // Blanks to the end of the row: one erase, where it takes the colour
        // and the row ends where the terminal's does.
        if (blank && !p_.el.empty() && columns_ == kColumns && (p_.bce || p_.depth == ColourDepth::kNone) &&
            e == kColumns && differing >= static_cast<int>(p_.el.size())) {
            MoveTo(r, c, cells, false, ch, attr);
            pen_ = AppendStyle(p_, pen_, st, true, 0, buf_);
            penCell_ = -1;
            buf_ += p_.el;
            for (int k = c; k < kColumns; ++k) shadow[k] = fingerprint[c];
            break;
        }
        // Blanks inside the row: one erase of their count, where the entry has
        // it and it is shorter than the blanks; the cursor stays where it was.
        if (blank && p_.ech != nullptr && (p_.bce || p_.depth == ColourDepth::kNone) && last > c) {
            const int count = last - c + 1;
            const std::string& erase = Cached(ech_.data(), count, p_.ech, count);
            // Where more of the stretch is drawn after them, the erase leaves
            // a move over the blanks to pay as well.
            int after = static_cast<int>(erase.size());
            for (int k = last + 1; k < end; ++k) {
                if (fingerprint[k] == shadow[k]) continue;
                after += p_.cuf != nullptr ? static_cast<int>(Cached(cuf_.data(), count, p_.cuf, count).size()) : count;
                break;
            }
            if (!erase.empty() && after < count) {
                MoveTo(r, c, cells, false, ch, attr);
                const StyleStep& step = Step(pen_, attr, true, 0);
                buf_ += step.bytes;
                pen_ = step.after;
                penCell_ = -1;
                buf_ += erase;
                for (int k = c; k <= last; ++k) shadow[k] = fingerprint[c];
                c = last + 1;
                continue;
            }
        }
        if (exact && p_.lastCellScrolls && r == kRows - 1 && c == kColumns - 1) {
            shadow[c] = fingerprint[c];  // writing it would scroll the screen up
            break;
        }
        // Most glyphs follow the one before: no move to weigh.
        if (curRow_ != r || curColumn_ != c) MoveTo(r, c, cells, true, ch, attr);
        int run = last - c + 1;
        if (exact && p_.lastCellScrolls && r == kRows - 1 && c + run == kColumns) --run;
        // What is drawn after a blank, for the rendition the two may share.
        int nextCh = -1, nextAttr = -1;
        if (IsBlank(ch, attr)) {
            for (int k = e; k < kColumns; ++k) {
                if (fingerprint[k] == shadow[k]) continue;
                nextCh = row[k * 2];
                nextAttr = row[k * 2 + 1];
                break;
            }
        }
        WriteCell(ch, attr, nextCh, nextAttr);
        const int g = GlyphBytes(ch, attr);
        bool repeated = false;
        if (p_.rep != nullptr && run > 1 && curRow_ >= 0 && (g == 1 || p_.repeatWide)) {
            // The repeat only where it is shorter than the glyphs it stands for.
            const std::string& more = Cached(rep_.data(), run, p_.rep, 'X', run);
            if (!more.empty() && more[0] == 'X' && static_cast<int>(more.size()) - 1 < (run - 1) * g) {
                buf_.append(more, 1);
                curColumn_ += run - 1;
                repeated = true;
            }
        }
        if (!repeated) run = 1;
        for (int k = c; k < c + run; ++k) shadow[k] = fingerprint[c];
        c += run;
        // At the right margin the terminal waits to wrap: the row is known
        // and a carriage return moves from there. One that wraps at once is
        // on the next row already: a full move follows.
        if (curColumn_ >= columns_) {
            curColumn_ = columns_;
            if (!p_.delayedWrap) curRow_ = -1;
        }
    }
}

void TerminalWriter::EraseOutside() {
    EndStyles();
    if (columns_ > kColumns && !p_.el.empty()) {
        for (int r = 0; r < kRows; ++r) {
            buf_ += FormatCap(p_, p_.cup, r, kColumns);
            buf_ += p_.el;
        }
    }
    if (rows_ > kRows && !p_.ed.empty()) {
        buf_ += FormatCap(p_, p_.cup, kRows, 0);
        buf_ += p_.ed;
    }
    curRow_ = -1;
}

void TerminalWriter::EmitCursorShown(bool shown) {
    if (cursorKnown_ && cursorShown_ == shown) return;
    if (!shown) {
        buf_ += p_.civis;
    } else if (cursorKnown_ && p_.civis == kHide && p_.cnorm.ends_with(kShow)) {
        // Hidden by the bare ESC [ ? 25 l, it comes back by the bare show: the
        // rest of the entry's normal cursor (blinking, a shape) undoes what
        // this program never sets, and was sent the first time.
        buf_ += kShow;
    } else {
        buf_ += p_.cnorm;
    }
    cursorKnown_ = true;
    cursorShown_ = shown;
}

void TerminalWriter::PlaceCursor(bool visible, int row, int column, const std::uint8_t* cells) {
    if (visible) {
        MoveTo(row, column, cells, false);
    } else if (p_.civis.empty()) {
        // It cannot be hidden: out of the way, where the command line goes on.
        MoveTo(kRows - 1, 0, cells, false);
    }
    EmitCursorShown(visible);
}

void TerminalWriter::WriteText(int row, int column, std::string_view text, std::uint8_t attr, int maxColumns) {
    MoveTo(row, column, nullptr, true);
    for (std::size_t c = 0; c < text.size() && static_cast<int>(c) + column < maxColumns; ++c)
        WriteCell(static_cast<std::uint8_t>(text[c]), attr);
}

void TerminalWriter::WriteForeign(std::string_view bytes, std::uint8_t attr) {
    SetStyle('x', attr);
    buf_ += bytes;
    ++curColumn_;
}

void TerminalWriter::EndStyles() {
    if (pen_.lineDrawing && !p_.sgr0EndsLineDrawing) buf_ += p_.rmacs;
    buf_ += p_.sgr0.bytes;
    pen_ = Pen{};
    pen_.known = true;
    penCell_ = -1;
}

void TerminalWriter::MoveAbsolute(int row, int column) {
    buf_ += FormatCap(p_, p_.cup, row, column);
    curRow_ = row;
    curColumn_ = column;
}

}  // namespace plat
