// Bytes written to the terminal for the main screen's first paint, a menu-bar
// move (two 25-cell runs recoloured on two rows), one character typed into a
// field, a redraw after a resize, a paint with nothing changed, and one scroll
// of the edit window (the real command, driven by keys). The real
// terminal backend writes into a memory file, with the terminal types given.
// Prints figures; never fails.
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <algorithm>
#include <vector>

#include "core/commands.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "lists/word_list.h"
#include "screen/keys.h"
#include "platform/console.h"
#include "core/state_resets.h"
#include "platform/terminal_screen.h"
#include "platform/test_host.h"
#include "platform/text_buffer.h"
#include "screen/primitives.h"

namespace {

struct Output {
    int fd = -1;
    std::FILE* file = nullptr;
    long mark = 0;

    // Bytes written since the last call, and whether they clear the screen.
    long Take(bool* cleared = nullptr) {
        std::fflush(file);
        struct stat st {};
        fstat(fd, &st);
        const long size = static_cast<long>(st.st_size);
        if (cleared != nullptr) {
            std::string bytes(static_cast<std::size_t>(size - mark), '\0');
            [[maybe_unused]] ssize_t n = pread(fd, bytes.data(), bytes.size(), mark);
            *cleared = bytes.find("\x1b[2J") != std::string::npos || bytes.find("\x1b[J") != std::string::npos;
        }
        const long taken = size - mark;
        mark = size;
        return taken;
    }
};

// The terminal screen of the given type, writing into a memory file.
bool OpenMeasured(const char* term, Output& out, plat::TerminalScreen& screen) {
    out.fd = memfd_create("terminal", 0);
    out.file = fdopen(out.fd, "w+");
    std::string error;
    if (out.file == nullptr || !screen.Open(term, out.file, error)) {
        std::printf("%-24s cannot be measured: %s\n", term, error.c_str());
        return false;
    }
    return true;
}

void Paint(plat::TerminalScreen& screen) {
    screen.Paint(plat::TextBuffer(), plat::CursorColumn(), plat::CursorRow(), plat::CursorVisible());
}

void Measure(const char* term, bool inTmux = false) {
    // Inside tmux only characters of one byte may be repeated.
    if (inTmux) setenv("TMUX", "/tmp/tmux-figures,1,0", 1);
    else unsetenv("TMUX");
    plat::TestHost host;
    plat::InstallHost(&host);
    core::ResetProgramState();
    scr::InitScreen();
    core::Startup();
    // The menu bar on its first item, as the main menu draws it.
    scr::SetAttrRun(30, 6, 25, scr::MakeAttr(14, 4));

    Output out;
    plat::TerminalScreen screen;
    if (!OpenMeasured(term, out, screen)) return;
    Paint(screen);
    const long first = out.Take();

    scr::SetAttrRun(30, 6, 25, scr::MakeAttr(9, 0));
    scr::SetAttrRun(30, 7, 25, scr::MakeAttr(14, 4));
    Paint(screen);
    const long bar = out.Take();

    // A field with the cursor in it, then one character typed there.
    plat::SetTextAttr(scr::MakeAttr(15, 0));
    plat::GotoXY(31, 20);
    scr::NormalCursor();
    Paint(screen);
    out.Take();
    plat::WriteChar('a');
    Paint(screen);
    const long typed = out.Take();

    Paint(screen);
    const long unchanged = out.Take();

    screen.Resize(25, 80);
    Paint(screen);
    bool cleared = false;
    const long resized = out.Take(&cleared);

    std::printf("%-24s first paint %5ld   bar move %4ld   one character %3ld   nothing changed %ld   "
                "after a resize %5ld (%s)\n",
                (std::string(term) + (inTmux ? " (in tmux)" : "")).c_str(), first, bar, typed, unchanged, resized, cleared ? "clears the screen" : "no clear");
    std::fclose(out.file);
}

// A test backend whose every presentation also goes to a terminal, counting
// the bytes each one cost.
class PaintingHost : public plat::TestHost {
public:
    PaintingHost(plat::TerminalScreen& screen, Output& out) : screen_(screen), out_(out) {}
    void Present() override {
        TestHost::Present();
        Paint(screen_);
        if (const long bytes = out_.Take(); bytes > 0) paints.push_back(bytes);
    }
    std::vector<long> paints;

private:
    plat::TerminalScreen& screen_;
    Output& out_;
};

void MeasureEditScroll(const char* term) {
    unsetenv("TMUX");
    Output out;
    plat::TerminalScreen screen;
    if (!OpenMeasured(term, out, screen)) return;
    PaintingHost host(screen, out);
    plat::InstallHost(&host);
    core::ResetProgramState();
    scr::InitScreen();
    core::Startup();
    for (int i = 1; i <= 20; ++i) {
        lst::LastNode(lst::WordList);
        lst::AppendNode(lst::WordList);
        lst::SetWord(lst::CurrentPair()->norwegian, "ord" + std::to_string(i));
        lst::SetWord(lst::CurrentPair()->foreign, "word" + std::to_string(i));
        ++core::WordCount;
    }
    Paint(screen);
    out.Take();
    // Seven moves of the bar inside the view, then one that scrolls all eight rows.
    // Keys a second apart, so that each is shown before the next arrives.
    const std::string down{'\0', static_cast<char>(scr::ScanDown)};
    for (int i = 0; i < 8; ++i) host.TypeAt(1000u * (i + 1), down);
    host.TypeAt(9000, "\x1b");
    words::EditWordsInMemory();
    // The paints after the window's own: bar moves, then the scroll.
    const std::vector<long> moves(host.paints.begin() + (host.paints.empty() ? 0 : 1), host.paints.end());
    const long bar = moves.empty() ? 0 : *std::min_element(moves.begin(), moves.end());
    const long scroll = moves.size() > 7 ? moves[7] : 0;
    std::printf("%-24s edit window: bar move %4ld   one scroll of the view %4ld\n", term, bar, scroll);
    plat::InstallHost(nullptr);
    std::fclose(out.file);
}

}  // namespace

int main() {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    // The figures are for the terminals named, not for a multiplexer the
    // figures may be taken in (it changes what may be repeated).
    unsetenv("TMUX");
    unsetenv("STY");
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    std::printf("terminal bytes; targets on xterm-256color: first paint < 4000, bar move < 140, one character < 50\n");
    for (const char* term : {"xterm-256color", "tmux-256color", "xterm", "linux"}) Measure(term);
    Measure("xterm-256color", true);
    unsetenv("TMUX");
    for (const char* term : {"xterm-256color", "tmux-256color"}) MeasureEditScroll(term);
    return 0;
}
