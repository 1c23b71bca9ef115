/*
 * Shows a text file full screen, page by page, and puts the previous screen back afterwards.
 * ViewDoc saves the screen, makes sure DocLines holds the wanted file, and passes control to
 * ShowFirstPage, which waits for one key or, for more than 23 lines, hands over to ScrollDoc. A
 * document kept by PreloadDoc is shown without reading; another file borrows DocLines and its
 * counters for the length of the view, after which the preloaded ones return. MarkNoDoc or
 * ResetDocViewerState must have prepared DocLines first.
 */
#include "extras/doc_viewer.h"

#include <string>

#include "extras/commands.h"
#include "core/command_key.h"
#include "core/main_screen.h"
#include "extras/doc_lines.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "platform/storage/data_folder.h"
#include "platform/speaker.h"
#include "screen/keys.h"
#include "screen/popup_message.h"
#include "screen/primitives.h"
#include "screen/writers.h"

namespace extras {

bool DocLoaded = false;
std::string DocName;

namespace {
constexpr std::size_t kMaxDocName = 12;
constexpr std::size_t kMaxTitle = 80;
constexpr int kFirstTextRow = 2;
constexpr int kLastTextRow = 24;
constexpr int kPageLines = kLastTextRow - kFirstTextRow + 1;  // 23
constexpr int kLastTextColumn = 79;

// ResetDocViewerState repeats these starting values, so a change here belongs there too.
int DocTextColumn = 5;
bool DocFrame = true;
int DocTextColour = 2;
int DocFrameColour = 8;
int DocBottomColour = 6;
int DocTitleColour = 11;
int DocMessageColour = 14;
scr::SavedRegion DocScreenSave;

void FullScreenWindow() { plat::Window(1, 1, 80, scr::GetScreenRows()); }

// A line ends at column 79: the frame stays whole, and scrolling moves the
// text area up to that column only.
void WriteDocLine(std::string_view text, int row) {
    // At column 5 there is room for 75 characters, so a full line of 78 loses its last three; a
    // column past 79 leaves no room and nothing is written.
    const int room = kLastTextColumn - DocTextColumn + 1;
    if (room <= 0) return;
    scr::WriteAt(DocTextColumn, row, text.substr(0, static_cast<std::size_t>(room)));
}

// DocLineText walks from the first node on each call, and a number without a line writes an empty
// text.
void WriteLineNumber(int number, int row) { WriteDocLine(DocLineText(DocLines, number), row); }

// A read that stopped early still shows its lines; the user is told they are
// not all of the file, and whether the file was cut for its size.
void ReportIncomplete(std::string_view name) {
    if (!DocIncomplete) return;
    std::string text = "Fila "_cp.str();
    text += name;
    if (DocCut) {
        text += " er for stor og vart avkorta; du ser byrjinga."_cp.view();
    } else {
        text += " kunne ikkje lesast heilt; du ser det som vart lese."_cp.view();
    }
    scr::ShowPopupMessage(text);
}

std::string g_viewedName;
}  // namespace

void ResetDocViewerState() {
    // Lines a test left behind go back to the heap they came from.
    if (DocLines.current != nullptr) lst::ClearList(DocLines);
    lst::InitList(DocLines, kDocNodeSize);
    DocLineCount = 0;
    DocIncomplete = false;
    DocCut = false;
    DocLoaded = false;
    DocName.clear();
    DocTextColumn = 5;
    DocFrame = true;
    DocTextColour = 2;
    DocFrameColour = 8;
    DocBottomColour = 6;
    DocTitleColour = 11;
    DocMessageColour = 14;
    DocScreenSave = scr::SavedRegion{};
}

// InitList starts an empty list without freeing nodes, so this belongs at start-up, before a
// document is loaded.
void MarkNoDoc() {
    DocLoaded = false;
    DocName.clear();
    DocLineCount = 0;
    DocIncomplete = false;
    DocCut = false;
    lst::InitList(DocLines, kDocNodeSize);
}

void PreloadDoc(std::string_view name) {
    // Cut to the same 12 characters as in ViewDoc, or the comparison of names there would miss a
    // long one.
    name = name.substr(0, kMaxDocName);
    if (!plat::FindReadFile(name)) return;
    DocLoaded = true;
    DocName = std::string(name);
    lst::InitList(DocLines, kDocNodeSize);
    LoadDoc(name);
}

void SetDocLayout(int textColumn, bool frame) {
    DocTextColumn = textColumn;
    DocFrame = frame;
}

void SetDocColours(int text, int frame, int bottom, int title, int loading) {
    DocTextColour = text;
    DocFrameColour = frame;
    DocBottomColour = bottom;
    DocTitleColour = title;
    DocMessageColour = loading;
}

void RedrawDocPage(int topLine, int bottomLine) {
    plat::Window(2, kFirstTextRow, kLastTextColumn, kLastTextRow);
    plat::ClrScr();
    FullScreenWindow();
    for (int k = topLine; k <= bottomLine; ++k) WriteLineNumber(k, kFirstTextRow + k - topLine);
}

// Needs more than kPageLines lines and the first page already drawn. Throughout, bottomLine is
// topLine + 22 and both stay within 1 to DocLineCount, since each key is tested against the end it
// moves towards.
void ScrollDoc() {
    int topLine = 1;
    int bottomLine = kPageLines;
    scr::WriteCentredHighlight(1, 80, 25,
                               "{↑↓}, {PgUp}, {PgDn}, {Home}, {End} for å scrolle. {Esc} går tilbake"_cp);
    ReportIncomplete(g_viewedName);
    plat::TextColor(DocTextColour);
    const auto left = static_cast<std::uint8_t>(DocTextColumn);
    for (;;) {
        const scr::KeyCode key = core::ReadCommandKey(core::KeyPlace::Viewer);
        if (key.ch == plat::kEsc) return;
        if (key.ch != 0) continue;
        switch (key.ext) {
            case plat::ScanUp:
                if (topLine > 1) {
                    --topLine;
                    --bottomLine;
                    // The rows already shown move by one, so just the line that comes into view
                    // has to be written.
                    scr::ScrollDown(left, kFirstTextRow, kLastTextColumn, kLastTextRow);
                    WriteLineNumber(topLine, kFirstTextRow);
                }
                break;
            case plat::ScanDown:
                if (bottomLine < DocLineCount) {
                    ++topLine;
                    ++bottomLine;
                    scr::ScrollUp(left, kFirstTextRow, kLastTextColumn, kLastTextRow);
                    WriteLineNumber(bottomLine, kLastTextRow);
                }
                break;
            case plat::ScanPageUp:
                if (topLine > 1) {
                    topLine = topLine - kPageLines < 1 ? 1 : topLine - kPageLines;
                    bottomLine = topLine + kPageLines - 1;
                    RedrawDocPage(topLine, bottomLine);
                }
                break;
            case plat::ScanPageDown:
                if (bottomLine < DocLineCount) {
                    // With 50 lines, 24 to 46 would go on to 69; the bottom is held at 50 and the
                    // top becomes 28, which keeps the page full.
                    bottomLine = bottomLine + kPageLines > DocLineCount ? DocLineCount : bottomLine + kPageLines;
                    topLine = bottomLine - kPageLines + 1;
                    RedrawDocPage(topLine, bottomLine);
                }
                break;
            case plat::ScanHome:
                if (topLine > 1) {
                    topLine = 1;
                    bottomLine = kPageLines;
                    RedrawDocPage(topLine, bottomLine);
                }
                break;
            case plat::ScanEnd:
                if (bottomLine < DocLineCount) {
                    topLine = DocLineCount - kPageLines + 1;
                    bottomLine = DocLineCount;
                    RedrawDocPage(topLine, bottomLine);
                }
                break;
            default:
                break;
        }
    }
}

// Steps from node to node with NextNode instead of calling WriteLineNumber, which would restart at
// the first node for each line.
void ShowFirstPage() {
    plat::TextColor(DocTextColour);
    lst::FirstNode(DocLines);
    const int shown = DocLineCount < kPageLines ? DocLineCount : kPageLines;
    for (int k = 1; k <= shown; ++k) {
        if (k > 1) lst::NextNode(DocLines);
        const std::uint8_t* payload = lst::CurrentPayload(DocLines);
        if (payload == nullptr) break;
        WriteDocLine({reinterpret_cast<const char*>(payload + 1), payload[0]}, kFirstTextRow + k - 1);
    }
    plat::TextColor(DocBottomColour);
    // Exactly 23 lines still fit on one page; an empty document also ends here and waits for a
    // key.
    if (DocLineCount <= kPageLines) {
        scr::WriteCentredHighlight(1, 80, 25, "Trykk ein tast for å gå tilbake"_cp);
        ReportIncomplete(g_viewedName);
        // The whole key, so that the scan code of an extended key does not
        // reach the main menu as a character of its own.
        core::ReadCommandKey(core::KeyPlace::Viewer);
    } else {
        ScrollDoc();
    }
}

void ViewDoc(std::string_view name, std::string_view title) {
    name = name.substr(0, kMaxDocName);
    title = title.substr(0, kMaxTitle);
    if (!plat::FindReadFile(name)) {
        std::string text = "Fila {"_cp.str();
        text += name;
        text += "} eksisterer ikkje!"_cp.view();
        scr::ShowPopupMessage(text);
        return;
    }

    // Open the screen.
    scr::SaveRegion(DocScreenSave, 1, 1, 80, 25);
    // Without a saved screen the main menu must draw its own again.
    if (DocScreenSave.Cells == nullptr) core::MainScreenDirty = true;
    const std::uint8_t savedColour = plat::TextAttr();
    const int savedColumn = plat::CursorColumn();
    const int savedRow = plat::CursorRow();
    // Reading is skipped only when the preloaded name matches exactly, including case.
    const bool readNow = !DocLoaded || DocName != name;
    // A preloaded document stays in memory while another file is viewed.
    const lst::NodeList preloaded = DocLines;
    const std::int16_t preloadedCount = DocLineCount;
    const bool preloadedIncomplete = DocIncomplete;
    const bool preloadedCut = DocCut;
    // Starts a new list without freeing: the preloaded nodes stay reachable through the copy
    // above, which must be put back afterwards.
    if (readNow) lst::InitList(DocLines, kDocNodeSize);
    g_viewedName = std::string(name);
    scr::EnableScrolling();
    FullScreenWindow();
    plat::ClrScr();
    if (DocFrame) scr::DrawFrame(1, 1, 80, 25, scr::MakeAttr(DocFrameColour, 0), scr::SingleFrame);
    plat::TextColor(DocTitleColour);
    scr::WriteCentredHighlight(1, 80, 1, title);

    if (readNow) {
        plat::TextColor(DocMessageColour);
        scr::WriteCentred(1, 80, 13, "Fil blir henta frå disk... Vennligst vent..."_cp);
        // The screen is shown only when the program waits: the user is to see
        // the message while the file is read.
        plat::Delay(0);
        LoadDoc(name);
        std::string blanks;
        // The message has 44 characters; 45 blanks centred on the same row cover it whichever way
        // the odd cell is rounded.
        scr::FillString(blanks, ' ', 45);
        scr::WriteCentred(1, 80, 13, blanks);
    }

    ShowFirstPage();

    // Close the screen.
    if (readNow) {
        // Frees the lines read for this view, then lets DocLines lead to the preloaded nodes
        // again; the other order would free the wrong ones.
        lst::ClearList(DocLines);
        if (DocLoaded) {
            DocLines = preloaded;
            DocLineCount = preloadedCount;
            DocIncomplete = preloadedIncomplete;
            DocCut = preloadedCut;
        } else {
            DocName.clear();
        }
    }
    FullScreenWindow();
    plat::SetTextAttr(savedColour);
    scr::RestoreRegion(DocScreenSave);
    scr::FreeRegion(DocScreenSave);
    plat::GotoXY(savedColumn, savedRow);
}

}  // namespace extras
