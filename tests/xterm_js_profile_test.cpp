// The built-in description of xterm.js against ncurses' xterm-256color entry:
// every sequence and flag the writer uses, and every parameterised move it
// formats, as tiparm formats it. Then the writer draws a screen with it.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/text_buffer.h"
#include "platform/vt/cap_format.h"
#include "platform/vt/terminal_profile.h"
#include "platform/vt/terminal_writer.h"
#include "platform/vt/xterm_js_profile.h"
#include "support/mini_terminal.h"

namespace {

// Holds two descriptions of one terminal: terminfo_ comes from the terminfo entry, builtIn_ from
// LoadXtermJsProfile. A test body runs only after the entry was read, so both are filled when it
// starts.
class XtermJsProfile : public ::testing::Test {
protected:
    void SetUp() override {
        // The loader takes a descriptor, and /dev/null serves, so no real terminal is needed. If
        // the open fails, fd_ is -1 and TearDown does not close it.
        fd_ = open("/dev/null", O_WRONLY | O_CLOEXEC);
        std::string error;
        plat::TerminalEnvironment environment;
        environment.term = "xterm-256color";
        // GTEST_SKIP returns from SetUp at once: where the entry cannot be loaded the test is
        // skipped with the loader's message instead of failing, and builtIn_ is not filled.
        if (!plat::LoadTerminalProfile(environment, fd_, terminfo_, error)) GTEST_SKIP() << error;
        plat::LoadXtermJsProfile(builtIn_);
    }
    // gtest runs this after a skipped SetUp too, so it also gets a profile whose load failed.
    void TearDown() override {
        plat::FreeTerminalProfile(terminfo_);
        if (fd_ >= 0) close(fd_);
    }
    int fd_ = -1;
    plat::TerminalProfile terminfo_;
    plat::TerminalProfile builtIn_;
};

// EXPECT rather than ASSERT lets one call report each part that differs. The text in what names
// the piece, since the failing line is here and not in the caller.
void ExpectSamePiece(const plat::SgrPiece& a, const plat::SgrPiece& b, const std::string& what) {
    EXPECT_EQ(a.bytes, b.bytes) << what;
    EXPECT_EQ(a.params, b.params) << what;
    EXPECT_EQ(a.plain, b.plain) << what;
}

TEST_F(XtermJsProfile, FixedSequencesAndFlagsAreTheEntrys) {
    const plat::TerminalProfile& t = terminfo_;
    const plat::TerminalProfile& b = builtIn_;
    // Pointers to members let one loop read the same field from both profiles. A failure gives the
    // index in this table, counted from 0: sequence 5 is el.
    const std::string plat::TerminalProfile::*fixed[] = {
        &plat::TerminalProfile::cr,    &plat::TerminalProfile::cud1,  &plat::TerminalProfile::cub1,
        &plat::TerminalProfile::cuf1,  &plat::TerminalProfile::cuu1,  &plat::TerminalProfile::el,
        &plat::TerminalProfile::ed,    &plat::TerminalProfile::clear, &plat::TerminalProfile::rmir,
        &plat::TerminalProfile::enacs, &plat::TerminalProfile::smacs, &plat::TerminalProfile::rmacs,
        &plat::TerminalProfile::civis, &plat::TerminalProfile::cnorm, &plat::TerminalProfile::sgr0Prefix,
        &plat::TerminalProfile::sgr0Suffix,
    };
    for (std::size_t i = 0; i < std::size(fixed); ++i) EXPECT_EQ(t.*fixed[i], b.*fixed[i]) << "sequence " << i << " of the table";
    ExpectSamePiece(t.sgr0, b.sgr0, "sgr0");
    ExpectSamePiece(t.bold, b.bold, "bold");
    ExpectSamePiece(t.blink, b.blink, "blink");
    ExpectSamePiece(t.rev, b.rev, "rev");
    ExpectSamePiece(t.smul, b.smul, "smul");
    for (std::size_t i = 0; i < t.setaf.size(); ++i) ExpectSamePiece(t.setaf[i], b.setaf[i], "setaf " + std::to_string(i));
    for (std::size_t i = 0; i < t.setab.size(); ++i) ExpectSamePiece(t.setab[i], b.setab[i], "setab " + std::to_string(i));
    EXPECT_EQ(t.sgr0EndsLineDrawing, b.sgr0EndsLineDrawing);
    EXPECT_EQ(t.entryRows, b.entryRows);
    EXPECT_EQ(t.entryColumns, b.entryColumns);
    EXPECT_EQ(t.bce, b.bce);
    EXPECT_EQ(t.autoMargin, b.autoMargin);
    EXPECT_EQ(t.delayedWrap, b.delayedWrap);
    EXPECT_EQ(t.lastCellScrolls, b.lastCellScrolls);
    EXPECT_EQ(t.depth, b.depth);
    EXPECT_EQ(t.entryColours, b.entryColours);
    for (std::size_t i = 0; i < t.ownSetaf.size(); ++i) ExpectSamePiece(t.ownSetaf[i], b.ownSetaf[i], "own setaf " + std::to_string(i));
    EXPECT_EQ(t.acs, b.acs);
}

TEST_F(XtermJsProfile, EveryMoveFormatsAsTiparmDoes) {
    // The field picks the same format string in both profiles. A second of 1 leaves only b = 0,
    // for the moves with a single parameter.
    struct Cap {
        const char* name;
        const char* plat::TerminalProfile::*field;
        int first, second;  // the parameters the writer gives, 0..first-1 and 0..second-1
    };
    const Cap caps[] = {
        {"cup", &plat::TerminalProfile::cup, plat::kScreenRows + 1, plat::kScreenColumns + 1},
        {"hpa", &plat::TerminalProfile::hpa, plat::kScreenColumns + 1, 1},
        {"vpa", &plat::TerminalProfile::vpa, plat::kScreenRows + 1, 1},
        {"cuf", &plat::TerminalProfile::cuf, plat::kScreenColumns + 1, 1},
        {"cub", &plat::TerminalProfile::cub, plat::kScreenColumns + 1, 1},
        {"cud", &plat::TerminalProfile::cud, plat::kScreenRows + 1, 1},
        {"cuu", &plat::TerminalProfile::cuu, plat::kScreenRows + 1, 1},
        {"csr", &plat::TerminalProfile::csr, plat::kScreenRows + 1, plat::kScreenRows + 1},
        // The repeat: a character (any byte) and a count.
        {"rep", &plat::TerminalProfile::rep, 256, plat::kScreenColumns + 1},
    };
    for (const Cap& cap : caps) {
        const char* entry = terminfo_.*cap.field;
        const char* built = builtIn_.*cap.field;
        // EXPECT_STREQ takes two null pointers as equal, so without these checks a string absent
        // from both profiles would pass and go on to the formatter.
        ASSERT_NE(entry, nullptr) << cap.name;
        ASSERT_NE(built, nullptr) << cap.name;
        EXPECT_STREQ(entry, built) << cap.name;
        // ASSERT ends the test at the first difference, since one wrong string could otherwise
        // fail for a great many pairs.
        for (int a = 0; a < cap.first; ++a)
            for (int b = 0; b < cap.second; ++b)
                ASSERT_EQ(plat::FormatCap(terminfo_, entry, a, b), plat::FormatCap(builtIn_, built, a, b))
                    << cap.name << " " << a << " " << b;
    }
}

// FormatParameters needs no profile, so this is a plain TEST and runs even where the fixture
// skips. The strings work on a stack: "%p2%p1%-%d" with 3 and 10 pushes 10, then 3, and gives 10 -
// 3 = 7. %i adds one to both parameters, so 0 and 79 come out as 1;80.
TEST(CapFormat, ParameterLanguageAsTerminfoDefinesIt) {
    struct Case {
        const char* cap;
        int p1, p2;
        const char* expected;
    } cases[] = {
        {"\x1b[%i%p1%d;%p2%dH", 0, 79, "\x1b[1;80H"},
        {"%p2%p1%-%d", 3, 10, "7"},
        {"%p1%{2}%*%d", 21, 0, "42"},
        {"%p1%{7}%m%d|%p1%{7}%/%d", 23, 0, "2|3"},
        {"%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;", 12, 0, "94"},
        {"%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;", 200, 0, "38;5;200"},
        {"%?%p1%t%?%p2%tboth%eone%;%enone%;", 1, 0, "one"},
        {"%?%p1%t%?%p2%tboth%eone%;%enone%;", 0, 1, "none"},
        {"%'A'%p1%+%c%%", 2, 0, "C%"},
        {"a$<5>b", 0, 0, "ab"},
        {"%p1%!%d%p1%~%d", 0, 0, "1-1"},
    };
    // In the colour string 12 is not below 8 but below 16, so it prints 9 and then 12 - 8 = 4,
    // "94"; 200 falls through to 38;5;200.
    for (const Case& c : cases) EXPECT_EQ(plat::FormatParameters(c.cap, c.p1, c.p2), c.expected) << c.cap;
}

// The writer with the built-in description leaves the buffer on a terminal.
TEST_F(XtermJsProfile, WriterDrawsTheScreenWithIt) {
    std::array<std::uint8_t, plat::kScreenBytes> cells{};
    for (int i = 0; i < plat::kScreenCells; ++i) {
        // Each cell is a character byte followed by its attribute. Cells 0, 3, 6 and so on get
        // 0xB1, a shade character outside ASCII, and the others a letter: 1 gives B, 2 gives C.
        cells[static_cast<std::size_t>(2 * i)] = static_cast<std::uint8_t>(i % 3 == 0 ? 0xB1 : 'A' + i % 26);
        // The background is in the high half and the foreground in the low: i = 0 gives 0x0F, i =
        // 7 gives 0x78. Neighbouring cells differ in both colours, so the attribute changes at
        // each cell.
        cells[static_cast<std::size_t>(2 * i + 1)] = static_cast<std::uint8_t>((i % 8) << 4 | (15 - i % 8));
    }
    // The writer collects its output, so the whole drawing can be taken from Bytes() and played
    // into MiniTerminal.
    plat::TerminalWriter writer(builtIn_);
    writer.Prepare();
    writer.SetSize(plat::kScreenRows, plat::kScreenColumns);
    writer.Clear();
    writer.DrawCells(cells.data());
    zepo_test::MiniTerminal term(plat::kScreenRows, plat::kScreenColumns);
    term.Feed(writer.Bytes());
    for (int r = 0; r < plat::kScreenRows; ++r)
        for (int c = 0; c < plat::kScreenColumns; ++c) {
            // CellOffset counts from 1 and takes the column first; At counts from 0 and takes the
            // row first.
            const std::size_t at = plat::CellOffset(c + 1, r + 1);
            const std::uint8_t ch = cells[at];
            // The buffer holds character bytes, the terminal shows glyphs, so the expected value
            // is looked up in the profile the writer was given.
            EXPECT_EQ(term.At(r, c).glyph, builtIn_.glyph[ch]) << r << "," << c;
        }
}

}  // namespace
