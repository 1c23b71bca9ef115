#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/cp865.h"
#include "platform/vt/key_decoder.h"
#include "support/key_script.h"
#include "platform/terminal/terminal_keys.h"

namespace {

using plat::KeyDecoder;
using plat::KeyDecoderOptions;
using plat::KeyString;

using zt::keys::Ext;

// Everything at once, then long enough for any wait to run out.
std::string DecodeAtOnce(const KeyDecoderOptions& options, const std::string& bytes) {
    KeyDecoder d(options);
    std::string keys;
    d.Feed(bytes, 0, keys);
    d.Expire(1000, keys);
    return keys;
}

// One byte per read, a millisecond apart, as a slow line delivers them.
std::string DecodeByteWise(const KeyDecoderOptions& options, const std::string& bytes) {
    KeyDecoder d(options);
    std::string keys;
    std::uint64_t t = 0;
    for (char b : bytes) {
        d.Expire(t, keys);
        d.Feed(std::string_view(&b, 1), t, keys);
        ++t;
    }
    d.Expire(t + 1000, keys);
    return keys;
}

struct TerminalCase {
    const char* term;  // whose terminfo table the decoder gets
    std::string bytes;
    std::string keys;
};

std::ostream& operator<<(std::ostream& os, const TerminalCase& c) {
    os << c.term << " ";
    for (char b : c.bytes) {
        if (b == '\x1b') os << "ESC";
        else os << b;
    }
    return os;
}

class KeyDecoderTerminals : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(KeyDecoderTerminals, DecodesWhatTheTerminalSends) {
    const TerminalCase& c = GetParam();
    KeyDecoderOptions options;
    if (!plat::KeyTableForTerminal(c.term, options.table)) GTEST_SKIP() << "no terminfo entry for " << c.term;
    EXPECT_EQ(DecodeAtOnce(options, c.bytes), c.keys);
    EXPECT_EQ(DecodeByteWise(options, c.bytes), c.keys);
}

using namespace plat;  // the scan codes

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDecoderTerminals,
    ::testing::Values(
        // xterm in normal and in application cursor mode
        TerminalCase{"xterm-256color", "\x1b[A\x1bOA", Ext(ScanUp) + Ext(ScanUp)},
        TerminalCase{"xterm-256color", "\x1b[B\x1b[C\x1b[D", Ext(ScanDown) + Ext(ScanRight) + Ext(ScanLeft)},
        TerminalCase{"xterm-256color", "\x1b[H\x1bOH\x1b[F\x1bOF", Ext(ScanHome) + Ext(ScanHome) + Ext(ScanEnd) + Ext(ScanEnd)},
        TerminalCase{"xterm-256color", "\x1b[5~\x1b[6~\x1b[2~\x1b[3~",
                     Ext(ScanPageUp) + Ext(ScanPageDown) + Ext(ScanIns) + Ext(ScanDel)},
        TerminalCase{"xterm-256color", "\x1bOP\x1bOQ\x1bOR\x1bOS", Ext(ScanF1) + Ext(ScanF2) + Ext(ScanF3) + Ext(ScanF4)},
        TerminalCase{"xterm-256color", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
                     Ext(ScanF5) + Ext(ScanF6) + Ext(ScanF7) + Ext(ScanF8) + Ext(ScanF9) + Ext(ScanF10)},
        TerminalCase{"xterm-256color", "\x1b[1;5D\x1b[1;5C\x1b[1;5H\x1b[1;5F",
                     Ext(ScanCtrlLeft) + Ext(ScanCtrlRight) + Ext(ScanCtrlHome) + Ext(ScanCtrlEnd)},
        // Shift is the plain key; Alt, and Ctrl or Shift on other keys, are no key here.
        TerminalCase{"xterm-256color", "\x1b[1;2A\x1b[1;3D\x1b[1;2P\x1b[15;5~\x1b[1;5A", Ext(ScanUp)},
        TerminalCase{"xterm", "\x1b[1;5D\x1bOP", Ext(ScanCtrlLeft) + Ext(ScanF1)},
        // tmux and screen
        TerminalCase{"tmux-256color", "\x1b[1~\x1b[4~\x1b[1;5D\x1b[1;5F", Ext(ScanHome) + Ext(ScanEnd) + Ext(ScanCtrlLeft) + Ext(ScanCtrlEnd)},
        TerminalCase{"screen-256color", "\x1b[1~\x1b[4~\x1bOP\x1b[21~\x1b[1;5C", Ext(ScanHome) + Ext(ScanEnd) + Ext(ScanF1) + Ext(ScanF10) + Ext(ScanCtrlRight)},
        // the Linux console
        TerminalCase{"linux", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", Ext(ScanF1) + Ext(ScanF2) + Ext(ScanF3) + Ext(ScanF4) + Ext(ScanF5)},
        TerminalCase{"linux", "\x1b[1~\x1b[4~\x1b[17~\x1b[A", Ext(ScanHome) + Ext(ScanEnd) + Ext(ScanF6) + Ext(ScanUp)},
        // rxvt: its own Ctrl and Shift forms
        TerminalCase{"rxvt-unicode", "\x1b[11~\x1b[14~\x1b[7~\x1b[8~", Ext(ScanF1) + Ext(ScanF4) + Ext(ScanHome) + Ext(ScanEnd)},
        TerminalCase{"rxvt-unicode", "\x1bOd\x1bOc\x1b[7^\x1b[8^", Ext(ScanCtrlLeft) + Ext(ScanCtrlRight) + Ext(ScanCtrlHome) + Ext(ScanCtrlEnd)},
        TerminalCase{"rxvt", "\x1b[a\x1b[2$\x1bOM", Ext(ScanUp) + Ext(ScanIns) + "\r"},
        // What each terminal sends with keypad-transmit mode on (the mode
        // ZEPO keeps it in) and, where it differs, with it off.
        TerminalCase{"xterm-256color", "\x1bOA\x1bOH\x1bOF\x1b[3~\x1b[2~\x1bOP\x1b[21~\x1bOM\x1bOq",
                     Ext(ScanUp) + Ext(ScanHome) + Ext(ScanEnd) + Ext(ScanDel) + Ext(ScanIns) + Ext(ScanF1) + Ext(ScanF10) + "\r1"},
        TerminalCase{"tmux-256color", "\x1bOA\x1b[1~\x1b[4~\x1b[3~\x1b[2~\x1bOP\x1b[21~\x1bOM",
                     Ext(ScanUp) + Ext(ScanHome) + Ext(ScanEnd) + Ext(ScanDel) + Ext(ScanIns) + Ext(ScanF1) + Ext(ScanF10) + "\r"},
        TerminalCase{"tmux-256color", "\x1b[A\x1b[D\x1b[1~\x1b[3~", Ext(ScanUp) + Ext(ScanLeft) + Ext(ScanHome) + Ext(ScanDel)},
        TerminalCase{"st-256color", "\x1bOA\x1b[1~\x1b[4~\x1b[3~\x1b[2~\x1bOP\x1b[21~\x1bOM",
                     Ext(ScanUp) + Ext(ScanHome) + Ext(ScanEnd) + Ext(ScanDel) + Ext(ScanIns) + Ext(ScanF1) + Ext(ScanF10) + "\r"},
        // st without keypad mode: Delete is delete-character, Insert the insert mode
        TerminalCase{"st-256color", "\x1b[A\x1b[H\x1b[4~\x1b[P\x1b[4h\x1bOP",
                     Ext(ScanUp) + Ext(ScanHome) + Ext(ScanEnd) + Ext(ScanDel) + Ext(ScanIns) + Ext(ScanF1)},
        TerminalCase{"rxvt-unicode-256color", "\x1b[A\x1b[7~\x1b[8~\x1b[3~\x1b[2~\x1b[11~\x1b[21~\x1bOM\x1bOw",
                     Ext(ScanUp) + Ext(ScanHome) + Ext(ScanEnd) + Ext(ScanDel) + Ext(ScanIns) + Ext(ScanF1) + Ext(ScanF10) + "\r7"},
        TerminalCase{"rxvt-unicode-256color", "\x1bOA\x1b[5~\x1b[6~", Ext(ScanUp) + Ext(ScanPageUp) + Ext(ScanPageDown)},
        TerminalCase{"linux", "\x1b[1~\x1b[4~\x1b[3~\x1b[2~\x1b[[A\x1b[21~\x1b[D",
                     Ext(ScanHome) + Ext(ScanEnd) + Ext(ScanDel) + Ext(ScanIns) + Ext(ScanF1) + Ext(ScanF10) + Ext(ScanLeft)},
        // Alt and a digit: the function keys a desktop terminal keeps for itself
        TerminalCase{"xterm-256color", "\x1b" "1\x1b" "2\x1b" "9\x1b" "0", Ext(ScanF1) + Ext(ScanF2) + Ext(ScanF9) + Ext(ScanF10)},
        TerminalCase{"linux", "\x1b" "1\x1b" "0", Ext(ScanF1) + Ext(ScanF10)},
        // PuTTY's function keys, whatever TERM says
        TerminalCase{"xterm", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", Ext(ScanF1) + Ext(ScanF2) + Ext(ScanF3) + Ext(ScanF4)},
        // plain keys: Backspace both ways, Ctrl-C and Ctrl-Z as bytes, NUL dropped
        TerminalCase{"xterm-256color", std::string("a\r\t\x7f\b\x03\x1a\0Z", 9), "a\r\t\b\b\x03\x1aZ"},
        // typed UTF-8 into the code page; what it lacks is dropped
        TerminalCase{"xterm-256color", "\xc3\xa6\xc3\xb8\xc3\xa5\xc3\x86\xc3\x98\xc3\x85", "\x91\x9b\x86\x92\x9d\x8f"},
        TerminalCase{"xterm-256color", "\xc3\xa9\xc3\xbc\xe2\x82\xac\xe2\x99\xaa\xff!", "\x82\x81!"}));

TEST(KeyDecoder, LoneEscActsAfterAShortDelay) {
    KeyDecoder d{KeyDecoderOptions{}};
    std::string keys;
    d.Feed("\x1b", 100, keys);
    EXPECT_EQ(keys, "");
    const int wait = d.MsUntilExpiry(100);
    EXPECT_GE(wait, 10);
    EXPECT_LE(wait, 25);
    d.Expire(100 + static_cast<std::uint64_t>(wait) - 1, keys);
    EXPECT_EQ(keys, "");
    d.Expire(100 + static_cast<std::uint64_t>(wait), keys);
    EXPECT_EQ(keys, "\x1b");
    EXPECT_EQ(d.MsUntilExpiry(200), -1);
}

TEST(KeyDecoder, EscFollowedByKeysIsEscThenThoseKeys) {
    const KeyDecoderOptions o;
    EXPECT_EQ(DecodeAtOnce(o, "\x1bJ"), "\x1bJ");
    EXPECT_EQ(DecodeAtOnce(o, "\x1b\x1b"), "\x1b\x1b");
    EXPECT_EQ(DecodeAtOnce(o, "\x1b\x1b[A"), "\x1b" + Ext(ScanUp));
    EXPECT_EQ(DecodeAtOnce(o, "\x1b\r"), "\x1b\r");
    EXPECT_EQ(DecodeAtOnce(o, "\x1b "), "\x1b ");
    EXPECT_EQ(DecodeAtOnce(o, "\x1b x"), "\x1b x");
}

// Alt and a digit come as Esc and the digit together; Esc typed alone still
// acts after its delay, and a digit after that is a digit.
TEST(KeyDecoder, AltAndADigitIsAFunctionKeyButEscAloneKeepsItsMeaning) {
    const KeyDecoderOptions o;
    for (int digit = 0; digit <= 9; ++digit) {
        const std::string bytes = std::string("\x1b") + static_cast<char>('0' + digit);
        EXPECT_EQ(DecodeAtOnce(o, bytes), Ext(plat::FunctionKey(digit == 0 ? 10 : digit))) << digit;
    }
    KeyDecoder d{o};
    std::string keys;
    d.Feed("\x1b", 0, keys);
    d.Expire(o.escapeDelayMs, keys);
    EXPECT_EQ(keys, "\x1b");
    d.Feed("1", o.escapeDelayMs + 5, keys);
    EXPECT_EQ(keys, "\x1b" "1");
    // Within the delay the two still belong together.
    keys.clear();
    d.Feed("\x1b", 100, keys);
    d.Expire(100 + static_cast<std::uint64_t>(o.escapeDelayMs) - 1, keys);
    d.Feed("0", 100 + static_cast<std::uint64_t>(o.escapeDelayMs) - 1, keys);
    EXPECT_EQ(keys, Ext(ScanF10));
    // Alt with anything else is Esc and the key, as before.
    EXPECT_EQ(DecodeAtOnce(o, "\x1bx"), "\x1bx");
}

// The terminal's answer to the mode query comes among the keys: it is taken
// whole, never typed, and what it says is kept for the host.
TEST(KeyDecoder, AModeReportIsTakenAndNeverTyped) {
    const KeyDecoderOptions o;
    for (const std::string& bytes : {std::string("a\x1b[?2026;2$yb"), std::string("a\x1b[?2026;0$yb")}) {
        EXPECT_EQ(DecodeAtOnce(o, bytes), "ab");
        EXPECT_EQ(DecodeByteWise(o, bytes), "ab");
    }
    KeyDecoder d{o};
    std::string keys;
    d.Feed("\x1b[?2026;", 0, keys);
    d.Feed("1$y\x1b[A", 1, keys);
    EXPECT_EQ(keys, Ext(ScanUp));
    int value = -1;
    EXPECT_FALSE(d.TakeModeReport(1049, value));
    ASSERT_TRUE(d.TakeModeReport(2026, value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(d.TakeModeReport(2026, value)) << "taken once";
    // rxvt's shifted Insert still ends in the dollar.
    EXPECT_EQ(DecodeAtOnce(o, "\x1b[2$"), Ext(ScanIns));
}

TEST(KeyDecoder, SequenceSplitAcrossReadsWaitsForItsRest) {
    KeyDecoder d{KeyDecoderOptions{}};
    std::string keys;
    d.Feed("\x1b[1;", 0, keys);
    d.Expire(40, keys);  // past the Esc delay, still inside the sequence's
    EXPECT_EQ(keys, "");
    d.Feed("5D", 45, keys);
    EXPECT_EQ(keys, Ext(ScanCtrlLeft));
}

// Nothing of a sequence the program does not know reaches a field.
TEST(KeyDecoder, UnknownOrBrokenSequencesAreDroppedWhole) {
    const KeyDecoderOptions o;
    struct Case {
        std::string bytes, keys;
    } cases[] = {
        {"\x1b[99~x", "x"},                          // unknown number
        {"\x1b[?1;2cq", "q"},                        // a report, not a key
        {"\x1b[I\x1b[Oz", "z"},                      // focus in and out
        {"\x1b[1;5", ""},                            // cut short
        {"\x1b[12\x1b[A", Ext(ScanUp)},                 // a new sequence breaks the old one
        {"\x1b[" + std::string(60, '1') + "~k", "k"},  // far too long
        {"\x1bO\x03", "\x03"},
        {"\x1b]11;rgb:0000/0000/0000\x07" "a", "a"},      // a colour report, ended by BEL
        {"\x1b]0;title\x1b\\b", "b"},                // ... or by ST
        {"\x1bP1$r0m\x1b\\c", "c"},                 // a device control string
        {"\x1b_apc\x18" "d", "d"},                   // cancelled by CAN
        {"\x1b]0;t\x1b[Ae", Ext(ScanUp) + "e"},      // a new sequence ends it
        {"\x1b]0;" + std::string(5000, 'x') + "\x07" "f", "f"},
        {"\x1b]0;cut short", ""},
        {"\x1b(Bg", "g"},                             // a character set choice
        {"\x1b#8h", "h"},
        {"\x1b(", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeAtOnce(o, c.bytes), c.keys) << c.bytes.substr(1);
        EXPECT_EQ(DecodeByteWise(o, c.bytes), c.keys) << c.bytes.substr(1);
    }
    KeyDecoder d{o};
    std::string keys;
    d.Feed("\x1b[1;5", 0, keys);
    d.Expire(1000, keys);
    d.Feed("D", 1001, keys);  // arrives after the sequence was given up
    EXPECT_EQ(keys, "D");
}

TEST(KeyDecoder, TableEntriesComeFirst) {
    KeyDecoderOptions o;
    o.table = {{"\x1b[M", Ext(ScanF1)}, {"\x1b[A", Ext(ScanDown)}, {"\x1b\x7f", "\b"}};
    EXPECT_EQ(DecodeAtOnce(o, "\x1b[M\x1b[A\x1b\x7f"), Ext(ScanF1) + Ext(ScanDown) + "\b");
    EXPECT_EQ(DecodeByteWise(o, "\x1b[M\x1b[A\x1b\x7f"), Ext(ScanF1) + Ext(ScanDown) + "\b");
}

// Decomposed text (a letter, then a combining mark) becomes the page's letter.
TEST(KeyDecoder, ALetterAndACombiningMarkMakeTheCodePageLetter) {
    const KeyDecoderOptions o;
    struct Case {
        std::string bytes, keys;
    } const cases[] = {
        {"e\xcc\x81", "\x82"},                                  // é
        {"cafe\xcc\x81 na\xcc\x88r", "caf\x82 n\x84r"},          // café när
        {"A\xcc\x8a" "E\xcc\x81" "N\xcc\x83" "C\xcc\xa7", "\x8f\x90\xa5\x80"},  // Å É Ñ Ç
        {"o\xcc\x88u\xcc\x88y\xcc\x88i\xcc\x82", "\x94\x81\x98\x8c"},       // ö ü ÿ î
        {"e\xcc\x83", "e"},                 // e with a tilde: the page has none, the mark goes
        {"x\xcc\x81", "x"},                 // a letter that takes no mark
        {"\xcc\x81z", "z"},                 // a mark with no letter before it
        {"e\xcc\xa3\xcc\x81", "\x82"},     // a mark without a form, then one with
        {"e\xcc\x81\xcc\x81", "\x82"},     // a second mark on a finished letter goes
        {"e\r", "e\r"},                     // the letter is not lost behind another key
        {"a\x1b[A", "a" + Ext(ScanUp)},
        {"\xc3\xa9\xcc\x81", "\x82"},      // already composed: the extra mark goes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeAtOnce(o, c.bytes), c.keys) << c.bytes;
        EXPECT_EQ(DecodeByteWise(o, c.bytes), c.keys) << c.bytes;
    }
}

TEST(KeyDecoder, EveryCompositionGivesItsLetter) {
    for (const cp865::Composition& c : cp865::kCompositions) {
        std::uint8_t letter = 0;
        ASSERT_TRUE(cp865::FromUnicode(c.letter, letter));
        std::string mark;
        cp865::AppendUtf8(mark, c.mark);
        EXPECT_EQ(DecodeAtOnce(KeyDecoderOptions{}, std::string(1, c.base) + mark), std::string(1, static_cast<char>(letter)))
            << c.base;
    }
}

// A letter at the end of a read waits briefly for a mark in the next read,
// then comes by itself.
TEST(KeyDecoder, ALetterWaitsBrieflyForItsMark) {
    KeyDecoder d{KeyDecoderOptions{}};
    std::string keys;
    d.Feed("he", 0, keys);
    EXPECT_EQ(keys, "h");
    const int wait = d.MsUntilExpiry(0);
    EXPECT_GT(wait, 0);
    EXPECT_LE(wait, 10);
    d.Feed("\xcc", 3, keys);
    d.Feed("\x81", 6, keys);
    EXPECT_EQ(keys, "h\x82");
    EXPECT_FALSE(d.Pending());

    d.Feed("e", 100, keys);
    d.Expire(100 + static_cast<std::uint64_t>(d.MsUntilExpiry(100)) - 1, keys);
    EXPECT_EQ(keys, "h\x82");
    d.Expire(100 + 10, keys);
    EXPECT_EQ(keys, "h\x82" "e");
    EXPECT_EQ(d.MsUntilExpiry(200), -1);
}

TEST(KeyDecoder, EightBitLocaleTakesItsOwnBytesAndStillReadsUtf8) {
    KeyDecoderOptions o;
    o.utf8 = false;
    for (int b = 128; b < 256; ++b) o.highBytes[static_cast<std::size_t>(b - 128)] = static_cast<char32_t>(b);  // Latin-1
    EXPECT_EQ(DecodeAtOnce(o, "\xe6x\xf8"), "\x91x\x9b");
    EXPECT_EQ(DecodeAtOnce(o, "\xc3\xb8"), "\x9b");
    KeyDecoderOptions utf8;
    EXPECT_EQ(DecodeAtOnce(utf8, "\xe6x\xf8"), "x");
}

}  // namespace

namespace {

// Whatever arrives, the queue gets whole keys only: a 0 is always followed by
// a scan code of the keyboard, nothing waits after the delays, and bytes that
// trickle in faster than the delays decode as if they had come at once.
TEST(KeyDecoder, NoiseNeverLeavesHalfAKey) {
    KeyDecoderOptions o;
    plat::KeyTableForTerminal("xterm-256color", o.table);  // without it the built-in forms still hold
    std::mt19937 rng(2023);
    const std::string pieces[] = {"\x1b", "[", "O", "1", ";", "5", "~", "A", "D", "[[", "\xc3", "\xb8",
                                  "\x7f", std::string(1, '\0'), "z", "\r", "\x1b[1;5", "\x1bO", "e", "\xcc", "\x81"};
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        const int n = static_cast<int>(rng() % 12);
        for (int k = 0; k < n; ++k) {
            if (rng() % 4 == 0) bytes.push_back(static_cast<char>(rng() % 256));
            else bytes += pieces[rng() % std::size(pieces)];
        }
        const std::string keys = DecodeAtOnce(o, bytes);
        EXPECT_EQ(DecodeByteWise(o, bytes), keys) << round;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (keys[k] != '\0') continue;
            ASSERT_LT(k + 1, keys.size()) << round;
            EXPECT_TRUE(plat::IsReceivableScan(static_cast<std::uint8_t>(keys[k + 1]))) << round << " scan " << int(keys[k + 1]);
            ++k;
        }
        KeyDecoder d{o};
        std::string out;
        d.Feed(bytes, 0, out);
        d.Expire(1000, out);
        EXPECT_FALSE(d.Pending()) << round;
    }
}

}  // namespace
