/*
 * Checks that a popup message takes its layout and duration from the length of its text, ends
 * early on a key, and leaves the screen and the heap as it found them. The fixture covers the
 * screen with a pattern and keeps a copy to compare with. The recorder's presents show what stood
 * on the screen while the message waited, and the host's clock tells how long that took. ShownChar
 * and ShownAttr read the first present, so a test that looks at several messages has to clear the
 * recorder before each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/cp865.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/text_buffer.h"
#include "screen/popup_message.h"
#include "screen/primitives.h"
#include "support/fresh_program.h"

namespace {

using namespace scr;

using Cells = std::vector<std::uint8_t>;

// Copies the whole buffer, characters and attributes, so that two screens can be compared with ==.
Cells Screen() { return {plat::TextBuffer(), plat::TextBuffer() + plat::kScreenBytes}; }

class Popup : public zt::FreshProgram {
protected:
    void SetUp() override {
        FreshProgram::SetUp();
        recorder.Start();
        InitScreen();
        // Character and attribute both come from the position, since on a uniform screen a cell
        // restored in the wrong place would go unnoticed.
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c)
                FillRect(c, r, c, r, static_cast<TextAttr>(r * 11 + c), static_cast<std::uint8_t>('a' + (r * 3 + c) % 26));
        // Both reference values are taken after the pattern is drawn and before a popup has saved
        // anything.
        before = Screen();
        heapBefore = plat::HeapBytesInUse();
    }
    // The screen as it was shown the first time the program waited.
    std::uint8_t ShownChar(int c, int r) const { return recorder.presents.front().Char(c, r); }
    std::uint8_t ShownAttr(int c, int r) const { return recorder.presents.front().Attr(c, r); }
    // Both end columns are included. The cells hold code page 865 bytes, converted here so that
    // the result can be compared with UTF-8 text.
    std::string ShownText(int from, int row, int to) const {
        std::string s;
        for (int c = from; c <= to; ++c) s.push_back(static_cast<char>(ShownChar(c, row)));
        return cp865::ToUtf8(s);
    }

    Cells before;
    std::size_t heapBefore = 0;
};

// Layout and duration from the length of the text; the screen afterwards is
// what it was, and every saved cell is given back.
TEST_F(Popup, LayoutAndDurationFollowTheLength) {
    // The box reaches n / 2 + 2 columns to either side of column 40, and the text starts at left +
    // 2: for 33 characters that is 18, so 22 to 58 with the text at 24. The time is 50 steps of
    // (120 * n + 1400) / 50 ms in whole numbers: 5360 / 50 gives 107, and 1880 / 50 for four
    // characters gives 37.
    struct {
        std::string text;
        int left, right, textColumn;
        std::uint64_t ms;
    } const cases[] = {
        {"Fila {ZEPO.DOC} eksisterer ikkje!", 22, 58, 24, 50 * 107},
        {"", 38, 42, 0, 50 * 28},
        {std::string(75, 'M'), 1, 79, 3, 50 * 208},
        {"1234", 36, 44, 38, 50 * 37},
    };
    for (const auto& k : cases) {
        recorder.Clear();
        // The clock runs on from case to case, so only the difference counts.
        const std::uint64_t start = host.ElapsedMs();
        ShowPopupMessage(k.text);
        const int n = static_cast<int>(k.text.size());
        EXPECT_EQ(host.ElapsedMs() - start, k.ms) << n;
        ASSERT_FALSE(recorder.presents.empty());
        // The background is drawn at random, so it is read from the screen and checked for its
        // range; the expected frame and text attributes are then built from it.
        const int c = BackgroundOf(ShownAttr(k.left + 1, 12));
        EXPECT_GE(c, 1) << n;
        EXPECT_LE(c, 7) << n;
        // Frame: yellow single line on rows 11 and 13 from left to right.
        EXPECT_EQ(ShownChar(k.left, 11), 218) << n;
        EXPECT_EQ(ShownChar(k.right, 13), 217) << n;
        EXPECT_EQ(ShownChar(k.left, 12), 179) << n;
        EXPECT_EQ(ShownAttr(k.right, 11), MakeAttr(14, c)) << n;
        EXPECT_NE(ShownChar(k.left - 1, 12), 179) << n;
        EXPECT_NE(ShownChar(k.right + 1, 11), 191) << n;
        if (n > 0) {
            EXPECT_EQ(ShownText(k.textColumn, 12, k.textColumn + n - 1), k.text) << n;
            EXPECT_EQ(ShownAttr(k.textColumn, 12), MakeAttr(15, c)) << n;
            EXPECT_EQ(ShownChar(k.textColumn - 1, 12), ' ') << n;
        } else {
            // With the sides at 38 and 42, three blank cells are left between them.
            EXPECT_EQ(ShownText(39, 12, 41), "   ");
        }
        // Shadows: row 14 from left + 2 to right + 1, column right + 1 from row 13.
        EXPECT_EQ(ShownAttr(k.left + 2, 14), ShadowAttr) << n;
        // A shadow changes the attribute and leaves the character beneath it standing.
        EXPECT_EQ(ShownChar(k.left + 2, 14), before[plat::CellOffset(k.left + 2, 14)]) << n;
        EXPECT_EQ(ShownAttr(k.right + 1, 13), ShadowAttr) << n;
        EXPECT_EQ(ShownAttr(k.right + 1, 14), ShadowAttr) << n;
        EXPECT_NE(ShownAttr(k.left + 1, 14), ShadowAttr) << n;
        EXPECT_NE(ShownAttr(k.right + 1, 12), ShadowAttr) << n;

        EXPECT_EQ(Screen(), before) << n;
        EXPECT_EQ(plat::HeapBytesInUse(), heapBefore) << n;
    }
}

TEST_F(Popup, BracesAreShownAsTheyAre) {
    ShowPopupMessage("Fila {ZEPO.DOC} eksisterer ikkje!");
    // The text starts at column 24 and the brace is its sixth character, hence 29. Equal
    // attributes at both columns show that the brace did not switch the colour.
    EXPECT_EQ(ShownChar(29, 12), '{');
    EXPECT_EQ(ShownAttr(29, 12), ShownAttr(24, 12));
}

TEST_F(Popup, TextsOfMoreThan75StayInsideTheScreen) {
    // From 76 on the box fills all 80 columns and the text starts right beside the frame, at
    // column 2. That leaves 78 cells, so of 80 or 120 characters the first 78 are seen.
    for (int n : {76, 78, 80, 120}) {
        recorder.Clear();
        std::string text;
        for (int i = 0; i < n; ++i) text.push_back(static_cast<char>('A' + i % 26));
        ShowPopupMessage(text);
        EXPECT_EQ(ShownChar(1, 11), 218) << n;
        EXPECT_EQ(ShownChar(80, 11), 191) << n;
        EXPECT_EQ(ShownChar(1, 12), 179) << n;
        EXPECT_EQ(ShownChar(80, 12), 179) << n;
        const int shown = n < 78 ? n : 78;
        EXPECT_EQ(ShownText(2, 12, 1 + shown), text.substr(0, static_cast<std::size_t>(shown))) << n;
        EXPECT_EQ(Screen(), before) << n;
    }
    // Only the first 80 characters count for the time.
    const std::uint64_t start = host.ElapsedMs();
    ShowPopupMessage(std::string(200, 'x'));
    // The limit for the time is 80 and not the 78 that fit: 120 * 80 + 1400 = 11000, which makes
    // 50 steps of 220 ms.
    EXPECT_EQ(host.ElapsedMs() - start, 50u * ((120 * 80 + 1400) / 50));
}

TEST_F(Popup, AKeyEndsTheMessageWithinOneStep) {
    struct {
        const char* name;
        // The extended key needs a string built with its length, because its first byte is a null
        // that would otherwise end the literal.
        std::string keys;
        std::uint64_t at;
        int left;  // bytes still waiting afterwards
    } const cases[] = {
        {"ordinary key", "x", 1000, 0},
        {"extended key", std::string("\0;", 2), 2000, 1},
        {"two keys", "ab", 500, 1},
    };
    for (const auto& k : cases) {
        const std::uint64_t start = host.ElapsedMs();  // times below are from here
        while (plat::QueuedKeys() > 0) plat::ReadKeyByte();
        const Cells screen = Screen();
        host.TypeAt(start + k.at, k.keys);
        ShowPopupMessage("Fila {ZEPO.DOC} eksisterer ikkje!");  // steps of 107 ms
        EXPECT_GE(host.ElapsedMs() - start, k.at) << k.name;
        // A key pressed at 1000 has to end the message at 1106 at the latest, less than one step
        // later.
        EXPECT_LT(host.ElapsedMs() - start, k.at + 107) << k.name;
        // The message takes a single byte. The scan code of an extended key, or a second key,
        // stays queued for whoever reads next.
        EXPECT_EQ(plat::QueuedKeys(), k.left) << k.name;
        if (k.left == 1 && k.keys[0] == '\0') {
            EXPECT_EQ(plat::ReadKeyByte(), ';') << k.name;  // the scan code of F1
        }
        EXPECT_EQ(Screen(), screen) << k.name;
    }
}

TEST_F(Popup, AKeyAlreadyWaitingEndsItAfterTheFirstStep) {
    plat::PushKey('q');
    ShowPopupMessage("");
    // The queue is looked at after a wait, so a key that is already there still costs one step,
    // 1400 / 50 = 28 ms for an empty text.
    EXPECT_EQ(host.ElapsedMs(), 28u);
    EXPECT_EQ(plat::QueuedKeys(), 0);
    EXPECT_EQ(Screen(), before);
}

TEST_F(Popup, ColoursAreTheSevenDarkOnesEquallyOften) {
    // A fixed seed gives the same draws on each run, so the bounds below cannot fail by chance now
    // and then.
    plat::SeedRandom(7);
    int seen[16] = {};
    // 7000 draws over seven colours make 1000 each on average; the bounds allow 150 either way.
    for (int i = 0; i < 7000; ++i) ++seen[RandomPopupColour()];
    EXPECT_EQ(seen[0], 0);
    for (int c = 8; c < 16; ++c) EXPECT_EQ(seen[c], 0) << c;
    for (int c = 1; c <= 7; ++c) {
        EXPECT_GT(seen[c], 850) << c;
        EXPECT_LT(seen[c], 1150) << c;
    }
}

TEST_F(Popup, CloseOfAnOpenedMessageLeavesNothing) {
    {
        PopupMessage m;
        m.Open(10, 3, 40, 9, 4, MakeAttr(14, 4), DoubleFrame, true);
        EXPECT_EQ(zt::CharAt(10, 3), 201);
        // The shadow's corner lies one column and one row beyond the corner at 40, 9.
        EXPECT_EQ(zt::AttrAt(41, 10), ShadowAttr);
        m.Close();
        EXPECT_EQ(Screen(), before);
        EXPECT_EQ(plat::HeapBytesInUse(), heapBefore);
    }
    // The destructor has now run on a message that was already closed, and must not have changed
    // the heap count again.
    EXPECT_EQ(plat::HeapBytesInUse(), heapBefore);
}

}  // namespace
