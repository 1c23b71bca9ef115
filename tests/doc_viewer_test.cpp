/*
 * Drives the document viewer with scripted keys and checks the screens it showed. A test writes a
 * document into the current directory, may preload it, queues keys, and then calls ViewDoc, which
 * returns once the viewer has closed. The keys must therefore be queued before the call, and the
 * pages are read afterwards from the recorder's captured screens. Document lines, their count and
 * the loaded and incomplete flags are globals in extras, so the fixture resets them before a test
 * and frees the list after it. Later tests cover reading itself: line ends, failing streams, size
 * limits, low memory and the shipped document.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "extras/commands.h"
#include "core/main_screen.h"
#include "extras/doc_lines.h"
#include "extras/doc_viewer.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/text_buffer.h"
#include "screen/keys.h"
#include "screen/primitives.h"
#include "support/fresh_program.h"
#include "support/test_files.h"
#include "support/key_script.h"

namespace {

using namespace zt::keys;

using Cells = std::vector<std::uint8_t>;

// Copies the live text buffer, so a snapshot keeps its contents when the program draws again.
Cells Screen() { return {plat::TextBuffer(), plat::TextBuffer() + plat::kScreenBytes}; }

// Columns are 1-based and both ends are included. The result is UTF-8, so it can hold more bytes
// than cells: "å" is one cell but two bytes.
std::string TextOf(const Cells& screen, int from, int row, int to) {
    std::string bytes;
    for (int c = from; c <= to; ++c) bytes.push_back(static_cast<char>(screen[plat::CellOffset(c, row)]));
    return cp865::ToUtf8(bytes);
}

// The text of a row of the document area as shown, blanks at the end cut.
std::string LineAt(const Cells& screen, int row) {
    // Column 5 is the text column the fixture sets, and 79 is the last one before the frame. An
    // empty row comes back as "".
    std::string s = TextOf(screen, 5, row, 79);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string NumberedLine(int k) { return "Linje " + std::to_string(k); }

// Lines end in CR LF, and zero lines give an empty file.
std::string NumberedDoc(int lines) {
    std::string doc;
    for (int k = 1; k <= lines; ++k) doc += NumberedLine(k) + "\r\n";
    return doc;
}

// Gives a test a patterned screen and a known viewer setup, and keeps the state that the viewer
// has to put back on closing.
class Viewer : public zt::FreshProgram {
protected:
    void SetUp() override {
        FreshProgram::SetUp();
        recorder.Start();
        scr::InitScreen();
        scr::EnableScrolling();
        // These settings are globals that tests change, such as the layout with column 1 and no
        // frame, so they are set again for each test.
        extras::MarkNoDoc();
        extras::SetDocLayout(5, true);
        extras::SetDocColours(2, 8, 6, 11, 14);
        // Neighbouring cells differ in both character and attribute, so a cell that is not
        // restored, or is restored shifted, shows up. Cell (1,1) gets attribute 6 and 'd', cell
        // (2,1) attribute 7 and 'f'. The largest attribute, 25 * 5 + 80 = 205, fits a byte.
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c)
                scr::FillRect(c, r, c, r, static_cast<scr::TextAttr>(r * 5 + c), static_cast<std::uint8_t>('a' + (r + 2 * c) % 26));
        // Set after the fill and before the snapshots: ExpectClosedCleanly looks for exactly this
        // attribute once the viewer has closed.
        plat::SetTextAttr(scr::MakeAttr(5, 0));
        before = Screen();
        heapBefore = plat::HeapBytesInUse();
    }
    void TearDown() override {
        // The list is global and would outlive the test, so its nodes are freed before the base
        // class takes the program down.
        lst::ClearList(extras::DocLines);
        FreshProgram::TearDown();
    }
    static void WriteFile(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the viewer opens the file. An existing file is replaced.
        std::ofstream(name, std::ios::binary) << bytes;
    }
    // Spaces the keys 10 ticks apart, at 10, 20, 30 and so on. The viewer then waits once for each
    // key, which is what lets a test match pages to keys by index.
    void Keys(const std::vector<std::string>& keys) {
        std::uint64_t at = 10;
        for (const auto& k : keys) {
            host.TypeAt(at, k);
            at += 10;
        }
    }
    // The document rows 2-24 of each screen the viewer waited on.
    std::vector<std::vector<std::string>> Pages() const {
        std::vector<std::vector<std::string>> pages;
        for (const zt::Shot& shot : recorder.presents) {
            std::vector<std::string> rows;
            for (int r = 2; r <= 24; ++r) rows.push_back(LineAt(shot.cells, r));
            pages.push_back(rows);
        }
        return pages;
    }
    // Pads with empty rows up to the 23 of the document area, as LineAt gives for blank rows.
    // Expected(1, 0) is thus a wholly empty page.
    static std::vector<std::string> Expected(int first, int last) {
        std::vector<std::string> rows;
        for (int k = first; k <= last; ++k) rows.push_back(NumberedLine(k));
        while (rows.size() < 23) rows.emplace_back();
        return rows;
    }
    // Holds only while the screen from SetUp is still the one under the viewer. A test that draws
    // another screen first has to compare with its own snapshot.
    void ExpectClosedCleanly() {
        EXPECT_EQ(Screen(), before);
        EXPECT_EQ(plat::TextAttr(), scr::MakeAttr(5, 0));
        EXPECT_EQ(plat::WindowLeft(), 1);
        EXPECT_EQ(plat::WindowBottom(), 25);
    }

    Cells before;
    // Heap use after set-up, for checking that lines read for a single view are freed again.
    std::size_t heapBefore = 0;
};

TEST_F(Viewer, ShortDocumentsShowAllLinesAndWaitForAnyKey) {
    // Rows 2-24 hold 23 lines, so 23 is the longest document shown without scrolling.
    for (int lines : {0, 1, 23}) {
        // The previous pass left a document marked as loaded, so the mark is taken back before the
        // file is replaced.
        extras::MarkNoDoc();
        WriteFile("ZEPO.DOC", NumberedDoc(lines));
        extras::PreloadDoc("ZEPO.DOC");
        EXPECT_EQ(extras::DocLineCount, lines);
        recorder.Clear();
        host.TypeExtended(plat::ScanDown);  // an extended key closes it, whole
        extras::ViewDoc("ZEPO.DOC", "");
        ASSERT_EQ(recorder.presents.size(), 1u) << lines;
        const Cells& s = recorder.presents[0].cells;
        EXPECT_EQ(Pages()[0], Expected(1, lines)) << lines;
        // The byte after a cell's character is its attribute. An empty document has no text cell
        // to check.
        if (lines > 0) {
            EXPECT_EQ(s[plat::CellOffset(5, 2) + 1], 2) << lines;
        }
        // Frame on the screen's edge in dark grey, title row otherwise empty.
        EXPECT_EQ(s[plat::CellOffset(1, 1)], 218);
        // 218 and 217 are the top left and bottom right corners, 179 the vertical and 196 the
        // horizontal line of the code page.
        EXPECT_EQ(s[plat::CellOffset(80, 25)], 217);
        EXPECT_EQ(s[plat::CellOffset(80, 12)], 179);
        EXPECT_EQ(s[plat::CellOffset(1, 1) + 1], 8);
        for (int c = 2; c <= 79; ++c) EXPECT_EQ(s[plat::CellOffset(c, 1)], 196) << c;
        // The text has 31 cells and starts at 40 - 31 / 2 = 25, so it ends in column 55.
        const std::string bottom = "Trykk ein tast for å gå tilbake";
        EXPECT_EQ(TextOf(s, 25, 25, 55), bottom) << lines;
        EXPECT_EQ(s[plat::CellOffset(25, 25) + 1], 6);
        // If only part of the extended key had been taken, the rest would still be queued here.
        EXPECT_EQ(plat::QueuedKeys(), 0) << lines;
        ExpectClosedCleanly();
        // The next pass loads into the same global list, so this pass's lines are freed first.
        lst::ClearList(extras::DocLines);
    }
}

TEST_F(Viewer, TwentyFourLinesScroll) {
    WriteFile("ZEPO.DOC", NumberedDoc(24));
    extras::PreloadDoc("ZEPO.DOC");
    Keys({kDown, kDown, kEnd, kUp, kUp, kHome, kPageUp, kEsc});
    extras::ViewDoc("ZEPO.DOC", "");
    const auto pages = Pages();
    // A key that moves nothing still gives a page, so pages[n] is the screen after n keys. Esc is
    // the eighth key and closes the viewer, which adds none.
    ASSERT_EQ(pages.size(), 8u);
    EXPECT_EQ(pages[0], Expected(1, 23));
    EXPECT_EQ(pages[1], Expected(2, 24));  // Down
    EXPECT_EQ(pages[2], Expected(2, 24));  // Down at the end: nothing
    EXPECT_EQ(pages[3], Expected(2, 24));  // End at the end: nothing
    EXPECT_EQ(pages[4], Expected(1, 23));  // Up
    EXPECT_EQ(pages[5], Expected(1, 23));  // Up at the top: nothing
    EXPECT_EQ(pages[6], Expected(1, 23));  // Home at the top: nothing
    // The arrows are the code-page characters 24 and 25.
    EXPECT_EQ(recorder.presents[0].cells[plat::CellOffset(12, 25)], 24);
    EXPECT_EQ(recorder.presents[0].cells[plat::CellOffset(13, 25)], 25);
    EXPECT_EQ(TextOf(recorder.presents[0].cells, 14, 25, 67), ", PgUp, PgDn, Home, End for å scrolle. Esc går tilbake");
    // Key names in the highlight colour, one below the bottom line's.
    EXPECT_EQ(recorder.presents[0].cells[plat::CellOffset(12, 25) + 1], 5);
    EXPECT_EQ(recorder.presents[0].cells[plat::CellOffset(14, 25) + 1], 6);
    // The frame stays whole while lines scroll.
    EXPECT_EQ(recorder.presents[1].cells[plat::CellOffset(80, 2)], 179);
    EXPECT_EQ(recorder.presents[1].cells[plat::CellOffset(1, 24)], 179);
    ExpectClosedCleanly();
}

TEST_F(Viewer, ThirtyLinesPageAndJump) {
    WriteFile("ZEPO.DOC", NumberedDoc(30));
    extras::PreloadDoc("ZEPO.DOC");
    Keys({kPageDown, kPageUp, kEnd, kHome, kDown, kPageDown, kPageDown, kUp, kPageUp, kEsc});
    extras::ViewDoc("ZEPO.DOC", "");
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 10u);
    EXPECT_EQ(pages[1], Expected(8, 30));   // Page Down
    EXPECT_EQ(pages[2], Expected(1, 23));   // Page Up
    EXPECT_EQ(pages[3], Expected(8, 30));   // End
    EXPECT_EQ(pages[4], Expected(1, 23));   // Home
    EXPECT_EQ(pages[5], Expected(2, 24));   // Down
    EXPECT_EQ(pages[6], Expected(8, 30));   // Page Down stops at the last line
    EXPECT_EQ(pages[7], Expected(8, 30));   // and does nothing there
    EXPECT_EQ(pages[8], Expected(7, 29));   // Up
    EXPECT_EQ(pages[9], Expected(1, 23));   // Page Up stops at the first line
    ExpectClosedCleanly();
}

TEST_F(Viewer, OtherKeysAreIgnoredInScrollMode) {
    WriteFile("ZEPO.DOC", NumberedDoc(40));
    extras::PreloadDoc("ZEPO.DOC");
    // Enter, letters and blanks close a short document but not a scrolling one. Seven keys must
    // give seven pages, so each extended key counts as a single key.
    Keys({"\r", "q", " ", Ext(plat::ScanF1), Ext(plat::ScanLeft), kDown, kEsc});
    extras::ViewDoc("ZEPO.DOC", "");
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 7u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pages[static_cast<std::size_t>(i)], Expected(1, 23)) << i;
    EXPECT_EQ(pages[6], Expected(2, 24));
    EXPECT_EQ(plat::QueuedKeys(), 0);
}

TEST_F(Viewer, LinesAreCutEndsAndTheTextEndsAtCharacter26) {
    const std::string longLine(100, 'x');
    // Mixes CR LF, a bare LF and a bare CR, each of which ends one line. Character 26 ends the
    // text in the middle of a line: "last" is kept, while "gone" and the line after it are
    // dropped, which leaves six lines.
    WriteFile("ZEPO.DOC", "one\r\ntwo\nthree\rfour\r\n" + longLine + "\r\nlast\x1agone\r\nnever\r\n");
    extras::PreloadDoc("ZEPO.DOC");
    ASSERT_EQ(extras::DocLineCount, 6);
    EXPECT_EQ(extras::DocLineText(extras::DocLines, 3), "three");
    EXPECT_EQ(extras::DocLineText(extras::DocLines, 4), "four");
    // 78 characters are stored, the number of columns between the two frame edges.
    EXPECT_EQ(extras::DocLineText(extras::DocLines, 5), std::string(78, 'x'));
    EXPECT_EQ(extras::DocLineText(extras::DocLines, 6), "last");
    // Neither a line cut to 78 characters nor text after character 26 counts as an incomplete
    // read.
    EXPECT_FALSE(extras::DocIncomplete);
    // From column 2 all 78 characters fit in front of the frame.
    extras::SetDocLayout(2, true);
    host.Type("x");
    extras::ViewDoc("ZEPO.DOC", "");
    EXPECT_EQ(TextOf(recorder.presents[0].cells, 2, 6, 79), std::string(78, 'x'));
    EXPECT_EQ(TextOf(recorder.presents[0].cells, 2, 7, 79), "last" + std::string(74, ' '));
    EXPECT_EQ(recorder.presents[0].cells[plat::CellOffset(80, 6)], 179);
    // From column 5 the line stops at column 79.
    extras::SetDocLayout(5, true);
    recorder.Clear();
    host.Type("x");
    extras::ViewDoc("ZEPO.DOC", "");
    // Columns 5-79 are 75 cells, so the last 3 of the 78 stored characters are not shown and the
    // frame in column 80 survives.
    EXPECT_EQ(TextOf(recorder.presents[0].cells, 5, 6, 79), std::string(75, 'x'));
    EXPECT_EQ(recorder.presents[0].cells[plat::CellOffset(80, 6)], 179);
    EXPECT_EQ(TextOf(recorder.presents[0].cells, 1, 7, 8), "\u2502   last");
}

TEST_F(Viewer, ReadingStopsAtTheEndOfTextWithoutALastLineEnd) {
    // A line end closes a line and does not open a new one: "a" and "a\r\n" are both one line, and
    // "\r\n" is one empty line. The literal "\x1a" "abc" is split because a, b and c would
    // otherwise be read as more hex digits.
    struct {
        std::string bytes;
        int lines;
    } const cases[] = {
        {"", 0}, {"a", 1}, {"a\r\n", 1}, {"a\r\n\r\n", 2}, {"\x1a" "abc", 0}, {"a\r\n\x1a\r\n", 1}, {"\r\n", 1},
    };
    for (const auto& k : cases) {
        WriteFile("X.DOC", k.bytes);
        // LoadDoc is called directly here, so the list is set up before it and cleared after it on
        // each pass.
        lst::InitList(extras::DocLines, extras::kDocNodeSize);
        extras::LoadDoc("X.DOC");
        EXPECT_EQ(extras::DocLineCount, k.lines) << k.bytes;
        EXPECT_FALSE(extras::DocIncomplete);
        lst::ClearList(extras::DocLines);
    }
}

TEST_F(Viewer, AbsentAtStartUpIsReadAtEveryViewWithAMessage) {
    // There is no file yet, so nothing is loaded and later views have to go to the disk.
    extras::PreloadDoc("ZEPO.DOC");
    EXPECT_FALSE(extras::DocLoaded);
    WriteFile("zepo.doc", NumberedDoc(3));  // found in any case
    host.Type("x");
    extras::ViewDoc("ZEPO.DOC", "");
    ASSERT_EQ(recorder.presents.size(), 2u);  // the loading message, then the page
    EXPECT_EQ(Pages()[1], Expected(1, 3));
    // Lines read for one view do not become the preloaded document.
    EXPECT_FALSE(extras::DocLoaded);
    EXPECT_EQ(plat::HeapBytesInUse(), heapBefore);  // the lines are freed again
    ExpectClosedCleanly();

    // The next view reads the file again: a changed file shows its new lines.
    WriteFile("zepo.doc", NumberedDoc(5));
    recorder.Clear();
    host.Type("x");
    extras::ViewDoc("ZEPO.DOC", "");
    ASSERT_EQ(recorder.presents.size(), 2u);
    EXPECT_EQ(Pages()[1], Expected(1, 5));
    ExpectClosedCleanly();
}

// The loading message is shown before the file is read, and nothing of it
// stays on the page.
TEST_F(Viewer, TheLoadingMessageIsShownWhileReading) {
    WriteFile("ZEPO.DOC", NumberedDoc(30));
    // Thirty lines scroll, and in that mode an ordinary key such as "x" would not close the
    // viewer.
    Keys({kEsc});
    extras::ViewDoc("ZEPO.DOC", "");
    ASSERT_EQ(recorder.presents.size(), 2u);
    const std::string message = "Fil blir henta frå disk... Vennligst vent...";
    EXPECT_EQ(TextOf(recorder.presents[0].cells, 18, 13, 61), message);
    EXPECT_EQ(recorder.presents[0].cells[plat::CellOffset(18, 13) + 1], 14);
    EXPECT_EQ(LineAt(recorder.presents[0].cells, 2), "");  // no line read yet
    EXPECT_EQ(TextOf(recorder.presents[1].cells, 1, 13, 80), "\u2502   Linje 12" + std::string(67, ' ') + "\u2502");
}

TEST_F(Viewer, APreloadedDocumentIsNotReadAgain) {
    WriteFile("ZEPO.DOC", NumberedDoc(2));
    extras::PreloadDoc("ZEPO.DOC");
    EXPECT_TRUE(extras::DocLoaded);
    EXPECT_EQ(extras::DocName, "ZEPO.DOC");
    WriteFile("ZEPO.DOC", NumberedDoc(7));  // the disk changes; memory does not
    host.Type("x");
    extras::ViewDoc("ZEPO.DOC", "");
    EXPECT_EQ(Pages()[0], Expected(1, 2));
    EXPECT_TRUE(extras::DocLoaded);
    EXPECT_EQ(extras::DocLineCount, 2);
    ExpectClosedCleanly();

    // Another file is read for its view; the preloaded lines stay.
    WriteFile("OTHER.TXT", NumberedDoc(4));
    recorder.Clear();
    host.Type("x");
    extras::ViewDoc("OTHER.TXT", "");
    // Two screens, message and page, show that this file was read although another one is in
    // memory. The checks after it make sure that the view put the preloaded name, count and lines
    // back.
    ASSERT_EQ(recorder.presents.size(), 2u);
    EXPECT_EQ(Pages()[1], Expected(1, 4));
    EXPECT_TRUE(extras::DocLoaded);
    EXPECT_EQ(extras::DocName, "ZEPO.DOC");
    EXPECT_EQ(extras::DocLineCount, 2);
    EXPECT_EQ(extras::DocLineText(extras::DocLines, 2), NumberedLine(2));
    ExpectClosedCleanly();
}

TEST_F(Viewer, StartUpPreloadsTheDocumentAndF1ShowsItWithoutReading) {
    WriteFile("ZEPO.DOC", NumberedDoc(3));
    app::Startup();
    EXPECT_TRUE(extras::DocLoaded);
    EXPECT_EQ(extras::DocLineCount, 3);
    WriteFile("ZEPO.DOC", NumberedDoc(9));
    // Startup has drawn over the fixture's pattern, so closing is compared with this snapshot and
    // not with the one from SetUp.
    const Cells mainScreen = Screen();
    // Drops the screens shown during start-up, so the count below covers the viewer alone.
    recorder.Clear();
    host.Type("x");
    extras::ViewDoc("ZEPO.DOC", "");
    ASSERT_EQ(recorder.presents.size(), 1u);  // no loading message
    EXPECT_EQ(Pages()[0], Expected(1, 3));
    EXPECT_EQ(Screen(), mainScreen);
    app::Shutdown();
}

TEST_F(Viewer, AMissingFileGivesThePopUpAndNothingElse) {
    host.Type("x");
    extras::ViewDoc("ZEPO.DOC", "");
    ASSERT_FALSE(recorder.presents.empty());
    // The braces are part of the text here, whereas in a title they mark a highlighted word.
    EXPECT_EQ(TextOf(recorder.presents[0].cells, 24, 12, 56), "Fila {ZEPO.DOC} eksisterer ikkje!");
    EXPECT_EQ(recorder.presents[0].cells[plat::CellOffset(22, 11)], 218);
    ExpectClosedCleanly();
    EXPECT_EQ(plat::HeapBytesInUse(), heapBefore);
}

TEST_F(Viewer, TheTitleIsCentredWithHighlights) {
    WriteFile("ZEPO.DOC", NumberedDoc(1));
    // The document is not preloaded, so the first screen recorded is the one with the loading
    // message. The title is already on it.
    host.Type("x");
    extras::ViewDoc("ZEPO.DOC", " {Hjelp} ");
    // " Hjelp " is 7 characters: centred from column 37; the braced word in 10.
    EXPECT_EQ(TextOf(recorder.presents[0].cells, 37, 1, 43), " Hjelp ");
    EXPECT_EQ(recorder.presents[0].cells[plat::CellOffset(37, 1) + 1], 11);
    EXPECT_EQ(recorder.presents[0].cells[plat::CellOffset(38, 1) + 1], 10);
    // The blank in column 37 belongs to the title, so the frame's line runs up to column 36.
    EXPECT_EQ(recorder.presents[0].cells[plat::CellOffset(36, 1)], 196);
}

TEST_F(Viewer, WithoutFrameTheEdgesStayBlank) {
    extras::SetDocLayout(1, false);
    WriteFile("ZEPO.DOC", NumberedDoc(1));
    host.Type("x");
    extras::ViewDoc("ZEPO.DOC", "");
    // Without a preload the loading message comes first, so the page is the second screen.
    ASSERT_EQ(recorder.presents.size(), 2u);
    EXPECT_EQ(TextOf(recorder.presents[1].cells, 1, 2, 8), "Linje 1 ");
    EXPECT_EQ(recorder.presents[1].cells[plat::CellOffset(1, 1)], ' ');
    EXPECT_EQ(recorder.presents[1].cells[plat::CellOffset(80, 12)], ' ');
}

// glibc lets a test make a stream that fails after some bytes.
struct FailingSource {
    // Bytes handed out before the failure, and how many of them have been read.
    std::string bytes;
    std::size_t at = 0;
};

// Read function for fopencookie. Returning 0 would mean a normal end of file, so once the bytes
// are used up it returns -1 with errno set, which stdio reports as a read error.
ssize_t ReadThenFail(void* cookie, char* buf, std::size_t size) {
    auto* src = static_cast<FailingSource*>(cookie);
    if (src->at >= src->bytes.size()) {
        errno = EIO;
        return -1;
    }
    // Takes the smaller of the request and what is left, so the position never passes the end.
    const std::size_t n = std::min(size, src->bytes.size() - src->at);
    std::memcpy(buf, src->bytes.data() + src->at, n);
    src->at += n;
    return static_cast<ssize_t>(n);
}

TEST_F(Viewer, AReadErrorKeepsTheLinesReadSoFar) {
    // The stream keeps a pointer to src, so src has to outlive it.
    FailingSource src{"eins\r\nto\r\ntre", 0};
    cookie_io_functions_t io{ReadThenFail, nullptr, nullptr, nullptr};
    std::FILE* file = fopencookie(&src, "r", io);
    ASSERT_NE(file, nullptr);
    // Buffering can be changed only before the first read, so this comes ahead of ReadDocLines.
    std::setvbuf(file, nullptr, _IONBF, 0);
    lst::InitList(extras::DocLines, extras::kDocNodeSize);
    std::int16_t count = 0;
    plat::InputFile input(file);
    EXPECT_FALSE(extras::ReadDocLines(extras::DocLines, input, count));
    // "tre" has no line end because the error came first, yet it is kept as the third line. The
    // false result is what tells the caller that the text is incomplete.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(extras::DocLineText(extras::DocLines, 1), "eins");
    EXPECT_EQ(extras::DocLineText(extras::DocLines, 3), "tre");
}

// A file that cannot be read: the viewer opens, shows what it has (nothing
// here) and says so, and the program goes on.
TEST_F(Viewer, AnUnreadableFileIsReportedInTheViewer) {
    // On Linux this file opens, but reading at offset 0 fails because that address is not mapped.
    // The test thus reaches the read error and not the pop-up for a missing file.
    std::filesystem::create_symlink("/proc/self/mem", "ZEPO.DOC");
    extras::PreloadDoc("ZEPO.DOC");
    // Loaded and incomplete go together: the document counts as loaded even with no lines, so the
    // view shows no loading message.
    EXPECT_TRUE(extras::DocLoaded);
    EXPECT_TRUE(extras::DocIncomplete);
    EXPECT_EQ(extras::DocLineCount, 0);
    host.TypeAt(100, "x");  // ends the notice
    host.TypeAt(200, "y");  // closes the viewer
    extras::ViewDoc("ZEPO.DOC", "");
    ASSERT_GE(recorder.presents.size(), 2u);
    const Cells& notice = recorder.presents[0].cells;
    const std::string text = "Fila ZEPO.DOC kunne ikkje lesast heilt; du ser det som vart lese.";
    // The text is plain ASCII, so its byte count equals its cells: 65 characters start at 40 - 32
    // = 8 and end in column 72.
    const int left = 40 - static_cast<int>(text.size()) / 2;
    EXPECT_EQ(TextOf(notice, left, 12, left + static_cast<int>(text.size()) - 1), text);
    // The viewer is behind it, and stays after it.
    EXPECT_EQ(TextOf(notice, 25, 25, 55), "Trykk ein tast for å gå tilbake");
    EXPECT_EQ(TextOf(recorder.presents.back().cells, 25, 25, 55), "Trykk ein tast for å gå tilbake");
    // The row that held the notice is blank again, as the document has no lines.
    EXPECT_EQ(TextOf(recorder.presents.back().cells, 2, 12, 79), std::string(78, ' '));
    // Both keys were used, one by the notice and one by the viewer.
    EXPECT_TRUE(host.ScriptDone());
    ExpectClosedCleanly();
}

// A huge file does not hold up start-up: the read stops at the byte bound
// inside an endless line (a sparse 2 GB file of zero bytes here) and at the
// line limit, and the viewer says the file was cut.
TEST_F(Viewer, AHugeFileIsCutAtOnceAndSaysSo) {
    WriteFile("ZEPO.DOC", "Linje 1\r\nLinje 2\r\n");
    // Growing the file fills it with zero bytes that contain no line end, so a third line begins
    // and does not finish. The ull suffix is needed because 2 * 1024^3 = 2147483648 does not fit
    // an int.
    std::filesystem::resize_file("ZEPO.DOC", 2ull * 1024 * 1024 * 1024);
    const auto start = std::chrono::steady_clock::now();
    extras::PreloadDoc("ZEPO.DOC");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 1500);
    EXPECT_TRUE(extras::DocIncomplete);
    EXPECT_TRUE(extras::DocCut);
    ASSERT_EQ(extras::DocLineCount, 3);
    EXPECT_EQ(extras::DocLineText(extras::DocLines, 2), "Linje 2");
    // The start of the zero run is kept as a line of 78 characters. The string is built with a
    // length because zero bytes would end a plain literal.
    EXPECT_EQ(extras::DocLineText(extras::DocLines, 3), std::string(78, '\0'));

    host.TypeAt(100, "x");  // ends the notice
    host.TypeAt(200, "y");  // closes the viewer
    extras::ViewDoc("ZEPO.DOC", "");
    ASSERT_GE(recorder.presents.size(), 2u);
    const std::string text = "Fila ZEPO.DOC er for stor og vart avkorta; du ser byrjinga.";
    const int left = 40 - static_cast<int>(text.size()) / 2;
    EXPECT_EQ(TextOf(recorder.presents[0].cells, left, 12, left + static_cast<int>(text.size()) - 1), text);
    ExpectClosedCleanly();
}

TEST_F(Viewer, TheLineLimitCutsTheTextAndTheRestIsNotRead) {
    std::string many;
    // 40000 lines exceed INT16_MAX, 32767, the largest value of the 16-bit line counter.
    for (int k = 0; k < 40000; ++k) many += "x\n";
    WriteFile("ZEPO.DOC", many);
    extras::PreloadDoc("ZEPO.DOC");
    EXPECT_EQ(extras::DocLineCount, INT16_MAX);
    EXPECT_TRUE(extras::DocCut);
    // Exactly as many lines as the limit is whole.
    lst::ClearList(extras::DocLines);
    extras::MarkNoDoc();
    // A line is two bytes, so this keeps exactly 32767 lines. Reaching the limit with nothing left
    // to read must not mark the file as cut.
    WriteFile("ZEPO.DOC", many.substr(0, 2 * INT16_MAX));
    extras::PreloadDoc("ZEPO.DOC");
    EXPECT_EQ(extras::DocLineCount, INT16_MAX);
    EXPECT_FALSE(extras::DocIncomplete);
    EXPECT_FALSE(extras::DocCut);
}

// Up to the bound a long line is skipped as before: the lines after it come.
TEST_F(Viewer, ALongLineBelowTheBoundIsSkippedToItsEnd) {
    WriteFile("ZEPO.DOC", std::string(1024 * 1024, 'y') + "\nneste\n");
    extras::PreloadDoc("ZEPO.DOC");
    EXPECT_FALSE(extras::DocIncomplete);
    ASSERT_EQ(extras::DocLineCount, 2);
    EXPECT_EQ(extras::DocLineText(extras::DocLines, 1), std::string(78, 'y'));
    EXPECT_EQ(extras::DocLineText(extras::DocLines, 2), "neste");
}

TEST_F(Viewer, MemoryRunningOutKeepsTheLinesThatFitted) {
    WriteFile("ZEPO.DOC", NumberedDoc(500));
    // Room for a few lines above the list's reserve.
    plat::SetHeapBudget(plat::HeapBytesInUse() + 10000 + 20 * 100);
    extras::PreloadDoc("ZEPO.DOC");
    EXPECT_TRUE(extras::DocIncomplete);
    EXPECT_GT(extras::DocLineCount, 0);
    EXPECT_LT(extras::DocLineCount, 500);
    // Walks the list itself to count its nodes. FirstNode and NextNode report through ListStatus,
    // so it is tested after each move.
    int held = 0;
    lst::FirstNode(extras::DocLines);
    if (lst::ListStatus == lst::ListDone) {
        held = 1;
        while (lst::NextNode(extras::DocLines), lst::ListStatus == lst::ListDone) ++held;
    }
    EXPECT_EQ(held, extras::DocLineCount);
    // The last node holds its whole text, so running out of memory leaves no half-filled line at
    // the end.
    EXPECT_EQ(extras::DocLineText(extras::DocLines, held), NumberedLine(held));
}

// The shipped documentation is the conversion of its UTF-8 source, and it fits
// the viewer.
std::filesystem::path SourceRoot() { return std::filesystem::path(__FILE__).parent_path().parent_path(); }

TEST(ShippedDoc, IsTheConvertedSourceAndFitsTheViewer) {
    const std::string source = zt::ReadBytes(SourceRoot() / "extras" / "zepo_doc.txt");
    const std::string shipped = zt::ReadBytes(SourceRoot() / "data" / "ZEPO.DOC");
    ASSERT_FALSE(source.empty());
    // Converting back must give the source again. A character without a code-page form would not
    // survive the round trip.
    std::string converted = cp865::FromUtf8(source);
    // Every character of the source has a code-page form.
    EXPECT_EQ(cp865::ToUtf8(converted), source);
    std::string expected;
    for (char ch : converted) {
        // The source ends lines in LF and the shipped file in CR LF.
        if (ch == '\n') expected += '\r';
        expected += ch;
    }
    EXPECT_EQ(shipped, expected) << "run extras/make_zepo_doc.py";
    int lines = 0;
    std::size_t start = 0;
    while (start < converted.size()) {
        const std::size_t end = converted.find('\n', start);
        // Has to stop the test: with npos, end + 1 wraps to 0 and the loop would start over for
        // ever.
        ASSERT_NE(end, std::string::npos) << "the last line has no line end";
        const std::string line = converted.substr(start, end - start);
        EXPECT_LE(line.size(), 75u) << line;  // columns 5-79
        // Control characters do not belong in a line: CR would split it and character 26 would end
        // the document when read.
        EXPECT_EQ(line.find_first_of(std::string("\t\r\x1a\b\a", 5)), std::string::npos) << line;
        ++lines;
        start = end + 1;
    }
    // More than 23 lines, so the document opens in scroll mode.
    EXPECT_GT(lines, 23);
}

}  // namespace
