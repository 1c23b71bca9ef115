// The sixteen text colours where the terminal has more than sixteen: the
// nearest entries of the 256-colour cube and grey ramp (which colour themes do
// not remap), or the exact VGA values with direct colour; the terminal's own
// sixteen where it has no more, on the Linux console, or when asked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "platform/vt/terminal_profile.h"
#include "platform/vt/terminal_style.h"

namespace {

using plat::ColourWish;
using plat::Palette;

// An entry read as the screen reads it, writing nowhere.
class Entry {
public:
    explicit Entry(const char* term) {
        old_ = std::setlocale(LC_CTYPE, nullptr);
        std::setlocale(LC_CTYPE, "C.UTF-8");
        file_ = std::tmpfile();
        plat::TerminalEnvironment environment;
        environment.term = term;
        loaded_ = file_ != nullptr && plat::LoadTerminalProfile(environment, fileno(file_), profile_, error_);
    }
    ~Entry() {
        plat::FreeTerminalProfile(profile_);
        if (file_ != nullptr) std::fclose(file_);
        std::setlocale(LC_CTYPE, old_.c_str());
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    bool Loaded() const { return loaded_; }
    plat::TerminalProfile& Profile() { return profile_; }

private:
    plat::TerminalProfile profile_;
    std::FILE* file_ = nullptr;
    bool loaded_ = false;
    std::string error_, old_;
};

ColourWish Wish(bool terminalOwn, bool direct) {
    ColourWish w;
    w.terminalOwn = terminalOwn;
    w.directAnnounced = direct;
    return w;
}

TEST(TerminalPalette, ChosenByTheEntryAndTheEnvironment) {
    struct Case {
        const char* term;
        ColourWish wish;
        Palette palette;
    } cases[] = {
        {"xterm-256color", Wish(false, false), Palette::kCube},
        {"tmux-256color", Wish(false, false), Palette::kCube},
        {"st-256color", Wish(false, false), Palette::kCube},
        {"rxvt-unicode-256color", Wish(false, false), Palette::kCube},
        {"xterm-256color", Wish(false, true), Palette::kDirect},
        {"xterm-direct", Wish(false, false), Palette::kDirect},
        {"xterm-256color", Wish(true, true), Palette::kTerminal},
        {"xterm-direct", Wish(true, false), Palette::kTerminal},
        // 8 and 16 colours, and the console, exactly as they were.
        {"linux", Wish(false, true), Palette::kTerminal},
        {"xterm", Wish(false, true), Palette::kTerminal},
        {"xterm-16color", Wish(false, true), Palette::kTerminal},
        {"vt100", Wish(false, true), Palette::kTerminal},
    };
    for (const Case& c : cases) {
        Entry e(c.term);
        if (!e.Loaded()) {
            ADD_FAILURE() << "no terminfo entry for " << c.term;
            continue;
        }
        EXPECT_EQ(plat::ChoosePalette(e.Profile(), c.wish), c.palette) << c.term;
    }
}

TEST(TerminalPalette, TheEnvironmentsWords) {
    EXPECT_TRUE(plat::ColourWishOf("terminal", nullptr).terminalOwn);
    EXPECT_FALSE(plat::ColourWishOf("Terminal ", nullptr).terminalOwn);
    EXPECT_FALSE(plat::ColourWishOf(nullptr, nullptr).terminalOwn);
    EXPECT_TRUE(plat::ColourWishOf(nullptr, "truecolor").directAnnounced);
    EXPECT_TRUE(plat::ColourWishOf(nullptr, "24bit").directAnnounced);
    EXPECT_FALSE(plat::ColourWishOf(nullptr, "yes").directAnnounced);
}

// Worked out by hand from the cube's levels (0, 95, 135, 175, 215, 255) and
// the grey ramp (8 + 10 n): the greys land on the ramp, the rest in the cube.
TEST(TerminalPalette, EachVgaColourHasItsNearestEntry) {
    const int nearest[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    for (int c = 0; c < 16; ++c) EXPECT_EQ(plat::NearestCubeColour(plat::VgaColour(c)), nearest[c]) << c;
    EXPECT_EQ(plat::NearestCubeColour(0x767676), 243);  // a grey between ramp and cube
    EXPECT_EQ(plat::NearestCubeColour(0x5F8700), 64);   // exactly a cube entry
}

// The colour sequences by terminal colour number (red 1, blue 4), so the
// writer and its byte counts need nothing new; back to the terminal's own
// they are the entry's again.
TEST(TerminalPalette, SequencesByTerminalColourNumber) {
    Entry e("xterm-256color");
    ASSERT_TRUE(e.Loaded());
    plat::TerminalProfile& p = e.Profile();
    const std::string ownBrown = p.setaf[3].bytes;
    EXPECT_EQ(ownBrown, "\x1b[33m");
    plat::UsePalette(p, Palette::kCube);
    EXPECT_EQ(p.setaf[3].bytes, "\x1b[38;5;130m");  // brown, not yellow
    EXPECT_EQ(p.setaf[8].bytes, "\x1b[38;5;240m");  // the frames' dark grey
    EXPECT_EQ(p.setaf[11].bytes, "\x1b[38;5;227m");
    EXPECT_EQ(p.setab[1].bytes, "\x1b[48;5;124m");  // the bar's red
    EXPECT_EQ(p.setab[4].bytes, "\x1b[48;5;19m");
    EXPECT_TRUE(p.setab[1].plain);
    EXPECT_EQ(p.setab[1].params, "48;5;124");
    plat::UsePalette(p, Palette::kDirect);
    EXPECT_EQ(p.setaf[3].bytes, "\x1b[38;2;170;85;0m");
    EXPECT_EQ(p.setab[0].bytes, "\x1b[48;2;0;0;0m");
    EXPECT_EQ(p.setaf[15].bytes, "\x1b[38;2;255;255;255m");
    plat::UsePalette(p, Palette::kTerminal);
    EXPECT_EQ(p.setaf[3].bytes, ownBrown);
    EXPECT_EQ(p.setab[1].bytes, "\x1b[41m");
}

// What is sent when the terminal is taken and given back, by entry.
TEST(TerminalPalette, TakeAndGiveBackByEntry) {
    struct Case {
        const char* term;
        std::string keypadOn, keypadOff;
        bool cursorColour;
        plat::SyncSupport sync;
    } cases[] = {
        {"xterm-256color", "\x1b[?1h\x1b=", "\x1b[?1l\x1b>", true, plat::SyncSupport::kAsk},
        {"tmux-256color", "\x1b[?1h\x1b=", "\x1b[?1l\x1b>", true, plat::SyncSupport::kAsk},
        {"st-256color", "\x1b[?1h\x1b=", "\x1b[?1l\x1b>", true, plat::SyncSupport::kAsk},
        {"rxvt-unicode-256color", "\x1b=", "\x1b>", true, plat::SyncSupport::kAsk},
        {"linux", "", "", false, plat::SyncSupport::kNo},
    };
    for (const Case& c : cases) {
        Entry e(c.term);
        if (!e.Loaded()) {
            ADD_FAILURE() << "no terminfo entry for " << c.term;
            continue;
        }
        const plat::TerminalProfile& p = e.Profile();
        EXPECT_EQ(p.keypadOn, c.keypadOn) << c.term;
        EXPECT_EQ(p.keypadOff, c.keypadOff) << c.term;
        EXPECT_EQ(p.cursorColourOn, c.cursorColour ? "\x1b]12;#AAAAAA\a" : "") << c.term;
        EXPECT_EQ(p.cursorColourOff, c.cursorColour ? "\x1b]112\a" : "") << c.term;
        EXPECT_EQ(p.sync, c.sync) << c.term;
    }
    // An entry with the cursor-colour capabilities: its own form.
    Entry direct("xterm-direct");
    ASSERT_TRUE(direct.Loaded());
    EXPECT_EQ(direct.Profile().cursorColourOn, "\x1b]12;#AAAAAA\a");
    EXPECT_EQ(direct.Profile().cursorColourOff, "\x1b]112\a");
}

}  // namespace
