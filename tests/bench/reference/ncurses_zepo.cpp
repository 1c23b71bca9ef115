// The reference for the byte and start-up figures: the same program, the same
// screens, but shown the way an ordinary ncurses program shows them (every
// cell handed to ncurses, then refresh). Keys come from the terminal as for
// the real program. Sound and the command shell are left out.
#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/program.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "platform/host.h"
#include "platform/vt/key_decoder.h"
#include "platform/keyboard.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/vt/terminal_style.h"
#include "platform/text_buffer.h"

namespace {

// Output goes through ncurses, but input goes round it: PollInput reads standard input itself and
// passes the bytes through the decoder. The terminal is in curses mode for as long as the object
// lives.
class CursesHost final : public plat::Host {
public:
    CursesHost() {
        initscr();
        // Ctrl-C and the like arrive as bytes instead of raising signals, and with nonl below
        // Enter stays a carriage return.
        raw();
        noecho();
        nonl();
        keypad(stdscr, FALSE);  // the program's own decoder reads the keys
        if (has_colors()) {
            start_color();
            // Pair 0 is white on black; pair (fg ^ 7) * 8 + bg for the others.
            assume_default_colors(7, 0);
            // Sixteen foregrounds need pairs up to 127: foreground 8 on background 7 gives 15 * 8
            // + 7. With fewer colours or pairs, eight foregrounds are used, which stay within 0 to
            // 63.
            depth_ = COLORS >= 16 && COLOR_PAIRS >= 128 ? plat::ColourDepth::kSixteen : plat::ColourDepth::kEight;
            const int fgCount = depth_ == plat::ColourDepth::kSixteen ? 16 : 8;
            // Foreground 1 on background 4 gets pair 6 * 8 + 4 = 52. White on black comes out as
            // 0, which init_pair can't set, so it is passed over.
            for (int fg = 0; fg < fgCount; ++fg)
                for (int bg = 0; bg < 8; ++bg)
                    if ((fg ^ 7) * 8 + bg != 0) init_pair(static_cast<short>((fg ^ 7) * 8 + bg), static_cast<short>(fg), static_cast<short>(bg));
        }
        plat::KeyDecoderOptions o;
        o.table = plat::KeyTableFromTerminfo();
        o.utf8 = true;
        o.escapeDelayMs = 20;
        decoder_ = std::make_unique<plat::KeyDecoder>(o);
    }
    ~CursesHost() override { endwin(); }

    void Present() override {
        const std::uint8_t* cells = plat::TextBuffer();
        for (int r = 0; r < plat::kScreenRows; ++r) {
            for (int c = 0; c < plat::kScreenColumns; ++c) {
                // CellOffset counts columns and rows from 1, the loops from 0. The character byte
                // comes first and its attribute byte right after it.
                const std::uint8_t ch = cells[plat::CellOffset(c + 1, r + 1)];
                const std::uint8_t attr = cells[plat::CellOffset(c + 1, r + 1) + 1];
                const plat::CellStyle st = plat::StyleOf(attr, depth_);
                attr_t a = A_NORMAL;
                short pair = 0;
                // Without colours, reverse and underline carry the difference between cells, and
                // pair 0 is used throughout.
                if (depth_ == plat::ColourDepth::kNone) {
                    if (st.reverse) a |= A_REVERSE;
                    if (st.underline) a |= A_UNDERLINE;
                } else {
                    // Has to be the same formula as in the constructor, or cells would be shown in
                    // another pair's colours.
                    pair = static_cast<short>((st.foreground ^ 7) * 8 + st.background);
                }
                if (st.bold) a |= A_BOLD;
                if (st.blink) a |= A_BLINK;
                wchar_t w[2] = {st.blank ? L' ' : static_cast<wchar_t>(cp865::kUnicode[ch]), 0};
                // A control character has no width of its own and would upset the row, so a space
                // takes its place.
                if (w[0] < 0x20) w[0] = L' ';
                cchar_t cell;
                setcchar(&cell, w, a, pair, nullptr);
                mvadd_wch(r, c, &cell);
            }
        }
        if (plat::CursorVisible()) {
            curs_set(1);
            // Done after the cells are drawn, because mvadd_wch moves the cursor too. The program
            // counts from 1 and curses from 0, so column 1, row 1 becomes 0, 0.
            move(plat::CursorRow() - 1, plat::CursorColumn() - 1);
        } else {
            curs_set(0);
        }
        refresh();
    }

    // Returns when at least one key has been pushed, or when a pass ends with the timeout used up.
    // A timeout of 0 makes one pass, and a negative one waits until a key comes.
    void PollInput(int timeoutMs) override {
        const std::uint64_t start = SteadyMs();
        for (;;) {
            int wait = timeoutMs;
            const int expiry = decoder_->MsUntilExpiry(SteadyMs());
            // Sleeps no longer than the decoder can wait for the rest of a sequence. With a
            // timeout of 100 and 20 ms left to expiry, poll gets 20; a negative expiry leaves the
            // timeout as it is.
            if (expiry >= 0 && (wait < 0 || expiry < wait)) wait = expiry;
            pollfd fd{STDIN_FILENO, POLLIN, 0};
            std::string keys;
            if (poll(&fd, 1, wait) > 0) {
                char buf[512];
                const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
                // End of input or a failed read ends the process at once, since no more keys can
                // come and poll would go on reporting the closed input.
                if (n <= 0) std::_Exit(0);
                decoder_->Feed(std::string_view(buf, static_cast<std::size_t>(n)), SteadyMs(), keys);
            }
            // After Feed, so bytes just read can complete a waiting sequence before it is given
            // up.
            decoder_->Expire(SteadyMs(), keys);
            // The cast keeps bytes from 0x80 up positive where char is signed.
            for (char k : keys) plat::PushKey(static_cast<std::uint8_t>(k));
            if (!keys.empty()) return;
            if (timeoutMs >= 0 && SteadyMs() - start >= static_cast<std::uint64_t>(timeoutMs)) return;
        }
    }
    std::uint64_t SteadyMs() override {
        using namespace std::chrono;
        return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void SleepMs(unsigned ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    plat::TimeOfDay Now() override {
        const std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        // The last field is 0 because time() counts whole seconds.
        return {local.tm_hour, local.tm_min, local.tm_sec, 0};
    }
    void ToneStart(unsigned) override {}
    void ToneStop() override {}
    bool HasColour() override { return depth_ != plat::ColourDepth::kNone; }
    // A backend of its own: it reads the process's environment, as the terminal's does.
    std::optional<std::string> Environment(const std::string& name) override {
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    }
    // The reference leaves out the command shell.
    plat::ProgramRun RunProgram(const std::string&) override { return {}; }

private:
    plat::ColourDepth depth_ = plat::ColourDepth::kNone;
    std::unique_ptr<plat::KeyDecoder> decoder_;
};

}  // namespace

int main() {
    // Before the host is made: initscr needs the locale in place to write characters outside
    // ASCII.
    std::setlocale(LC_CTYPE, "");
    CursesHost host;
    plat::InstallHost(&host);
    const int status = app::RunProgram();
    // Taken out while the host still exists, so no pointer to it is left behind when its
    // destructor ends curses mode.
    plat::InstallHost(nullptr);
    return status;
}
