// What the screen sends when it takes the terminal and gives it back
// (keypad-transmit mode, the cursor's colour), the palette it draws in, and
// synchronized output around large repaints only: read back by the tests'
// own terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/terminal/terminal_screen.h"
#include "platform/text_buffer.h"
#include "support/mini_terminal.h"

namespace {

using zepo_test::MiniTerminal;

constexpr const char* kSyncBegin = "\x1b[?2026h";
constexpr const char* kSyncEnd = "\x1b[?2026l";

class Handover : public ::testing::Test {
protected:
    void Open(const char* term) {
        oldLocale_ = std::setlocale(LC_CTYPE, nullptr);
        ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
        plat::TerminalEnvironment environment;
        environment.term = term;
        environment.lines = "25";
        environment.columns = "80";
        file_ = std::tmpfile();
        ASSERT_NE(file_, nullptr);
        std::string error;
        ASSERT_TRUE(screen_.Open(environment, file_, error)) << error;
        for (int k = 0; k < plat::kScreenCells; ++k) {
            cells_[k * 2] = ' ';
            cells_[k * 2 + 1] = 0x07;
        }
    }
    void TearDown() override {
        if (file_ != nullptr) std::fclose(file_);
        if (!oldLocale_.empty()) std::setlocale(LC_CTYPE, oldLocale_.c_str());
    }
    // What the last call wrote, fed to the terminal too.
    std::string Written() { return zepo_test::FeedNewBytes(file_, read_, term_); }
    std::string Paint() {
        screen_.Paint(cells_, 1, 1, false);
        return Written();
    }
    void Put(int column, int row, char ch, std::uint8_t attr) {
        cells_[plat::CellOffset(column, row)] = static_cast<std::uint8_t>(ch);
        cells_[plat::CellOffset(column, row) + 1] = attr;
    }

    plat::TerminalScreen screen_;
    std::FILE* file_ = nullptr;
    long read_ = 0;
    MiniTerminal term_{25, 80};
    std::uint8_t cells_[plat::kScreenBytes]{};
    std::string oldLocale_;
};

// Taken at the first paint and again after every hand-over; given back with
// the hand-over; the same for each time round.
TEST_F(Handover, KeypadModeAndCursorColourWhileTheTerminalIsOurs) {
    Open("xterm-256color");
    EXPECT_FALSE(term_.KeypadTransmit());
    const std::string first = Paint();
    EXPECT_EQ(first.rfind("\x1b[?1h\x1b=\x1b]12;#AAAAAA\a", 0), 0u) << "taken before anything is drawn";
    EXPECT_TRUE(term_.KeypadTransmit());
    EXPECT_TRUE(term_.ApplicationCursor());
    const std::string again = Paint();
    EXPECT_EQ(again, "") << "an unchanged screen costs nothing";
    for (int round = 0; round < 2; ++round) {
        screen_.HandOver(1, 25);
        const std::string given = Written();
        EXPECT_NE(given.find("\x1b[?1l\x1b>\x1b]112\a"), std::string::npos) << given;
        EXPECT_FALSE(term_.KeypadTransmit());
        EXPECT_FALSE(term_.ApplicationCursor());
        EXPECT_EQ(term_.Commands().back(), "112");
        screen_.Retake();
        Paint();
        EXPECT_TRUE(term_.KeypadTransmit()) << round;
        EXPECT_EQ(term_.Commands().back(), "12;#AAAAAA");
    }
    // The bytes a signal handler writes give the terminal back too.
    const std::string reset = screen_.ResetBytes();
    EXPECT_EQ(reset.rfind("\x1b[?1l\x1b>\x1b]112\a", 0), 0u);
}

// The Linux console has neither: nothing of either is sent.
TEST_F(Handover, TheConsoleGetsNeither) {
    Open("linux");
    const std::string first = Paint();
    screen_.HandOver(1, 25);
    const std::string given = Written();
    for (const std::string& bytes : {first, given}) {
        EXPECT_EQ(bytes.find("\x1b]"), std::string::npos);
        EXPECT_EQ(bytes.find("\x1b="), std::string::npos);
        EXPECT_EQ(bytes.find("$p"), std::string::npos) << "no query the console would print";
    }
}

// The bar, yellow on red, and the frames' dark grey in the cube: what the
// terminal's theme does to its own sixteen does not reach them.
TEST_F(Handover, ThePaletteReachesTheCells) {
    Open("xterm-256color");
    Put(10, 5, 'R', 0x4E);
    Put(11, 5, '\xC4', 0x08);
    screen_.ChooseColours(plat::ColourWishOf(nullptr, nullptr));
    EXPECT_EQ(screen_.ColourPalette(), plat::Palette::kCube);
    Paint();
    EXPECT_EQ(term_.At(4, 9).fg, 227);
    EXPECT_EQ(term_.At(4, 9).bg, 124);
    EXPECT_EQ(term_.At(4, 10).fg, 240);
    EXPECT_EQ(term_.At(4, 10).bg, 16);
    // Chosen again, every cell is drawn again in the new colours.
    screen_.ChooseColours(plat::ColourWishOf(nullptr, "truecolor"));
    Paint();
    EXPECT_EQ(term_.At(4, 9).fg, MiniTerminal::kDirect | 0xFFFF55);
    EXPECT_EQ(term_.At(4, 9).bg, MiniTerminal::kDirect | 0xAA0000);
    screen_.ChooseColours(plat::ColourWishOf("terminal", "truecolor"));
    Paint();
    EXPECT_EQ(term_.At(4, 9).fg, 11);
    EXPECT_EQ(term_.At(4, 9).bg, 1);
}

// Asked once with the first paint; once the terminal says it takes it, a
// repaint of many rows goes out as one update, a small change as before.
TEST_F(Handover, SynchronizedOutputAroundLargeRepaintsOnly) {
    Open("xterm-256color");
    const std::string first = Paint();
    EXPECT_NE(first.find("\x1b[?2026$p"), std::string::npos);
    EXPECT_TRUE(screen_.SyncAsked());
    EXPECT_EQ(first.find(kSyncBegin), std::string::npos) << "not before the answer";

    // The same change of three rows, before and after the answer.
    auto threeRows = [this](char ch) {
        for (int row = 10; row <= 12; ++row) Put(40, row, ch, 0x07);
        return Paint();
    };
    const std::string smallBefore = threeRows('a');
    threeRows(' ');
    screen_.SyncAnswered(true);
    EXPECT_FALSE(screen_.SyncAsked());
    const std::string small = threeRows('a');
    EXPECT_EQ(small.find(kSyncBegin), std::string::npos);
    EXPECT_LE(small.size(), smallBefore.size()) << "a small update does not grow";

    for (int row = 1; row <= 25; ++row) Put(1, row, 'x', 0x1F);
    const std::string large = Paint();
    ASSERT_GE(large.size(), 16u);
    EXPECT_EQ(large.rfind(kSyncBegin, 0), 0u) << "the whole update inside";
    EXPECT_EQ(large.substr(large.size() - 8), kSyncEnd);
    EXPECT_EQ(term_.At(24, 0).glyph, "x");

    // After a hand-over the screen is drawn whole again: one update, no new query.
    screen_.HandOver(1, 25);
    Written();
    screen_.Retake();
    const std::string back = Paint();
    EXPECT_EQ(back.find("$p"), std::string::npos);
    EXPECT_NE(back.find(kSyncBegin), std::string::npos);

    // A terminal that does not know the mode gets none of it.
    screen_.SyncAnswered(false);
    for (int row = 1; row <= 25; ++row) Put(1, row, 'y', 0x1F);
    EXPECT_EQ(Paint().find(kSyncBegin), std::string::npos);
}

}  // namespace
