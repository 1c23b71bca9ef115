#include "screen/line_editor.h"

#include <cstdint>
#include <string>

#include "platform/console.h"
#include "platform/speaker.h"
#include "screen/keys.h"
#include "screen/number_text.h"
#include "screen/primitives.h"

namespace scr {

std::uint8_t EditFlags = 0;
std::uint8_t EditResult = 0;

namespace {

constexpr TextAttr kHighlightAttr = MakeAttr(15, 4);

// Field positions are screen coordinates; the console's are window-relative.
void PlaceCursor(int col, int row) { plat::GotoXY(col - plat::WindowLeft() + 1, row - plat::WindowTop() + 1); }

void TrimEnd(std::string& text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
}

void TrimStart(std::string& text) {
    std::size_t n = 0;
    while (n < text.size() && text[n] == ' ') ++n;
    text.erase(0, n);
}

// Characters are 1-based, as the cursor position is.
bool BlankAt(const std::string& text, int t) { return text[static_cast<std::size_t>(t - 1)] == ' '; }

void DeleteAt(std::string& text, int p) { text.erase(static_cast<std::size_t>(p - 1), 1); }

bool TrimsAfter(std::uint8_t scan) {
    return scan == plat::ScanHome || scan == plat::ScanLeft || scan == plat::ScanRight || scan == plat::ScanEnd;
}

// Enter, Up and Down may end a numeric field only on a number.
bool MayLeave(const std::string& text) { return (EditFlags & NumericOnly) == 0 || IsWholeNumber(text); }

struct Editor {
    int col, row, maxLen;
    std::string& text;
    int p = 1;
    bool insert = false;
    bool firstKey = true;
    // The last key had no use here and was dropped: it leaves the first-key
    // switch and the previous key as they were.
    bool dropped = false;

    // A paste into a full field would cost 101 ms a character: while more input
    // waits the beep is held back, and one beep comes when the input has run dry.
    static void Refuse() { SoundWhenInputDrained(ErrorBeep); }

    int Length() const { return static_cast<int>(text.size()); }

    void Extended(std::uint8_t scan) {
        switch (scan) {
            case plat::ScanHome:
            case plat::ScanCtrlHome:
                p = 1;
                break;
            case plat::ScanEnd:
            case plat::ScanCtrlEnd:
                p = Length() + 1;
                break;
            case plat::ScanLeft:
                if (p > 1) --p;
                break;
            case plat::ScanRight:
                if (p < Length() + 1) ++p;
                break;
            case plat::ScanCtrlLeft:
                if (p > 1) {
                    int t = p - 2;
                    while (t > 0 && !BlankAt(text, t)) --t;
                    p = t + 1;
                }
                break;
            case plat::ScanCtrlRight: {
                int t = p + 1;
                while (t < Length() && !BlankAt(text, t)) ++t;
                p = t + 1;
                break;
            }
            case plat::ScanUp:
            case plat::ScanDown:
                if ((EditFlags & LeaveOnUpDown) == 0) {
                    dropped = true;
                } else if (MayLeave(text)) {
                    EditResult = scan == plat::ScanUp ? EditLeftUp : EditLeftDown;
                }
                break;
            case plat::ScanIns:
                insert = !insert;
                break;
            case plat::ScanDel:
                if (p <= Length()) {
                    DeleteAt(text, p);
                } else {
                    Refuse();
                }
                break;
            default:
                dropped = true;  // F1-F10, Page Up, Page Down, ...
                break;
        }
    }

    void Character(std::uint8_t ch) {
        switch (ch) {
            case plat::kBackspace:
                if (p > 1) {
                    --p;
                    DeleteAt(text, p);
                } else {
                    Refuse();
                }
                return;
            case plat::kTab:
                p += 8;
                return;
            case plat::kEnter:
                if (MayLeave(text)) EditResult = EditAccepted;
                return;
            case plat::kEsc:
                EditResult = EditCancelled;
                return;
            default:
                break;
        }
        // Other control bytes (bell, line feed, ...) would move the console's
        // cursor instead of showing a glyph; they are not characters to type.
        if (ch < 32) {
            dropped = true;
            return;
        }
        Type(static_cast<char>(ch));
    }

    void Type(char c) {
        if (firstKey) {
            text.assign(1, c);
            PlaceCursor(col, row);
            plat::WriteString(std::string(static_cast<std::size_t>(maxLen), ' '));
            p = 2;
            return;
        }
        if (p > maxLen) {
            Refuse();
            return;
        }
        const auto at = static_cast<std::size_t>(p - 1);
        if (insert) {
            text.insert(at, 1, c);
            if (Length() > maxLen) text.pop_back();
        } else if (p == Length() + 1) {
            text.push_back(c);
        } else {
            text[at] = c;
        }
        ++p;
    }

    void Run() {
        FillRect(col, row, col + maxLen, row, plat::TextAttr(), ' ');
        NormalCursor();
        EditResult = EditGoingOn;
        p = Length() + 1;
        std::uint8_t previousScan = 0;
        while (true) {
            if (TrimsAfter(previousScan)) TrimEnd(text);
            if (Length() > maxLen) text.resize(static_cast<std::size_t>(maxLen));
            if (p > Length() + 1) p = Length() + 1;
            PlaceCursor(col, row);
            plat::WriteString(text);
            plat::WriteChar(' ');
            if (firstKey && (EditFlags & HighlightAtStart) != 0) SetAttrRun(col, row, Length(), kHighlightAttr);
            PlaceCursor(col + p - 1, row);

            std::uint8_t ch = 0;
            std::uint8_t ext = 0;
            ReadKeyCode(ch, ext);
            dropped = false;
            if (ch == 0) {
                Extended(ext);
            } else {
                Character(ch);
            }
            if (!dropped) {
                previousScan = ch == 0 ? ext : 0;
                firstKey = false;
            }
            if (EditResult != EditGoingOn) break;
        }
        TrimEnd(text);
        TrimStart(text);
        EditFlags = 0;
        HideCursor();
    }
};
}  // namespace

void ResetLineEditorState() {
    EditFlags = 0;
    EditResult = 0;
}

void EditLine(int col, int row, int maxLen, std::string& text) {
    if (EditFlags == StartEmpty) text.clear();
    const std::string before = text;
    LineEditor(col, row, maxLen, text);
    if (EditResult >= EditCancelled) text = before;
}

void LineEditor(int col, int row, int maxLen, std::string& text) {
    Editor editor{col, row, maxLen, text};
    editor.Run();
}

void ErrorBeep() {
    // A falling tone; the speaker ignores the requests of 18 Hz and below, so the
    // last 19 ms stay on 19 Hz.
    for (int hz = 100; hz >= 0; --hz) {
        plat::Sound(static_cast<unsigned>(hz));
        plat::Delay(1);
    }
    plat::NoSound();
}

}  // namespace scr
