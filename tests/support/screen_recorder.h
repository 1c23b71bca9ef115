// What the program showed and did on the test backend, for tests that look
// at screens gone by the end: the screen at each present, at each blocking
// read and at each wait, with the virtual time. It watches the host of
// FreshProgram; nothing is kept until Start().
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/test_host.h"

namespace zt {

// The screen and cursor at one moment.
struct Shot {
    std::uint64_t atMs = 0;
    std::vector<std::uint8_t> cells;
    bool cursorVisible = false;
    int cursorColumn = 0, cursorRow = 0;

    std::uint8_t Char(int column, int row) const;
    std::uint8_t Attr(int column, int row) const;
    // Columns from..to (1-based, inclusive) of row, in UTF-8.
    std::string Text(int from, int row, int to) const;
    bool Contains(const std::string& utf8) const;
    bool operator==(const Shot& other) const { return cells == other.cells; }
};

// A SleepMs of the program and the screen while it waited.
struct Wait {
    unsigned ms = 0;
    Shot screen;
};

// Takes a picture of the current screen.
Shot TakeShot(std::uint64_t atMs);

class ScreenRecorder {
public:
    enum class Presents { Every, ChangesOnly };

    explicit ScreenRecorder(plat::TestHost& host);
    ~ScreenRecorder();
    ScreenRecorder(const ScreenRecorder&) = delete;
    ScreenRecorder& operator=(const ScreenRecorder&) = delete;

    // Keeps screens from now on. ChangesOnly keeps a present only when the
    // screen differs from the last one kept (for long idle waits).
    void Start(Presents presents = Presents::Every);
    void Stop() { recording_ = false; }
    void Clear();

    std::vector<Shot> presents;  // at each Present
    std::vector<Shot> reads;     // at each blocking read that found no key queued
    std::vector<Wait> waits;     // at each SleepMs
    const std::vector<plat::ToneEvent>& Tones() const { return host_.Tones(); }

    // Called with the index in reads, after the screen is kept; keys pushed
    // here are what the read gets.
    std::function<void(std::size_t)> onRead;
    // Called with each wait, after it is kept.
    std::function<void(const Wait&)> onWait;

private:
    plat::TestHost& host_;
    bool recording_ = false;
    Presents mode_ = Presents::Every;
};

}  // namespace zt
