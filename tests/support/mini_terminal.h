// A terminal of the tests' own: just enough of an xterm-like terminal (auto
// margins with the delayed wrap, back-colour erase, output post-processing off
// so that a line feed only moves down) to see what a stream of sequences
// leaves on the screen. The writer's tests and any backend's read it back.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace zepo_test {

class MiniTerminal {
public:
    // A direct colour is held as this bit and its 0xRRGGBB; colour numbers as they are.
    static constexpr int kDirect = 1 << 24;
    struct Cell {
        std::string glyph = " ";
        int fg = -1, bg = -1;
        bool bold = false, blink = false, reverse = false, underline = false;
    };

    MiniTerminal(int rows, int columns) : rows_(rows), columns_(columns), grid_(rows * columns) {}

    const Cell& At(int r, int c) const { return grid_[static_cast<std::size_t>(r * columns_ + c)]; }
    int Row() const { return r_; }
    int Column() const { return c_; }
    bool CursorVisible() const { return cursorVisible_; }
    bool KeypadTransmit() const { return keypadTransmit_; }
    bool ApplicationCursor() const { return appCursor_; }
    // The operating-system commands received (ESC ] text BEL): their text.
    const std::vector<std::string>& Commands() const { return commands_; }
    std::string RowText(int r) const {
        std::string s;
        for (int c = 0; c < columns_; ++c) s += At(r, c).glyph;
        return s;
    }

    // Takes the bytes a program writes; a sequence the model does not know,
    // or a move whose result terminals disagree on, is a test failure.
    void Feed(const std::string& bytes);

private:
    static std::string LineGlyph(char letter);
    // Waiting to wrap at the margin, terminals disagree on where a relative
    // move goes: only an absolute one or a carriage return is safe.
    void NotFromTheMargin(const char* what);
    void Print(const std::string& glyph);
    void Erase(int from, int to);
    void Sgr(const std::vector<int>& p);
    std::size_t Escape(const std::string& s, std::size_t i);

    int rows_, columns_;
    std::vector<Cell> grid_;
    int r_ = 0, c_ = 0;
    bool pending_ = false;
    char g0_ = 'B', g1_ = 'B';
    bool shifted_ = false;
    bool cursorVisible_ = true;
    bool keypadTransmit_ = false;
    bool appCursor_ = false;
    std::vector<std::string> commands_;
    Cell pen_;
    std::string last_ = " ";
};

// The bytes written to file since readSoFar (which moves on), fed to terminal too.
std::string FeedNewBytes(std::FILE* file, long& readSoFar, MiniTerminal& terminal);

}  // namespace zepo_test
