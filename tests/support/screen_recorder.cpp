/*
 * Keeps copies of the screen, the cursor and the virtual time whenever the test host presents,
 * blocks on a read or sleeps. The constructor hooks three callbacks into the host, which do
 * nothing until Start and are removed by the destructor, so the host must outlive the recorder.
 */
#include "support/screen_recorder.h"

#include "platform/console.h"
#include "platform/cp865.h"
#include "platform/text_buffer.h"

namespace zt {

std::uint8_t Shot::Char(int column, int row) const { return cells[plat::CellOffset(column, row)]; }
// A cell is two bytes, the character and then its attribute.
std::uint8_t Shot::Attr(int column, int row) const { return cells[plat::CellOffset(column, row) + 1]; }

std::string Shot::Text(int from, int row, int to) const {
    std::string bytes;
    for (int c = from; c <= to; ++c) bytes.push_back(static_cast<char>(Char(c, row)));
    return cp865::ToUtf8(bytes);
}

bool Shot::Contains(const std::string& utf8) const {
    // Each row is searched by itself, so text running over a row's end is not found.
    for (int r = 1; r <= plat::kScreenRows; ++r) {
        if (Text(1, r, plat::kScreenColumns).find(utf8) != std::string::npos) return true;
    }
    return false;
}

Shot TakeShot(std::uint64_t atMs) {
    Shot s;
    s.atMs = atMs;
    s.cells.assign(plat::TextBuffer(), plat::TextBuffer() + plat::kScreenBytes);
    s.cursorVisible = plat::CursorVisible();
    s.cursorColumn = plat::CursorColumn();
    s.cursorRow = plat::CursorRow();
    return s;
}

ScreenRecorder::ScreenRecorder(plat::TestHost& host) : host_(host) {
    host_.onPresent = [this] {
        if (!recording_) return;
        Shot s = TakeShot(host_.ElapsedMs());
        // Equality looks at the cells alone: a present where only the cursor moved is dropped too.
        if (mode_ == Presents::ChangesOnly && !presents.empty() && presents.back() == s) return;
        presents.push_back(std::move(s));
    };
    host_.onBlockingRead = [this] {
        if (!recording_) return;
        reads.push_back(TakeShot(host_.ElapsedMs()));
        if (onRead) onRead(reads.size() - 1);
    };
    host_.onSleep = [this](unsigned ms) {
        if (!recording_) return;
        waits.push_back({ms, TakeShot(host_.ElapsedMs())});
        if (onWait) onWait(waits.back());
    };
}

ScreenRecorder::~ScreenRecorder() {
    // The callbacks captured this and must not stay behind in a host that lives on.
    host_.onPresent = nullptr;
    host_.onBlockingRead = nullptr;
    host_.onSleep = nullptr;
}

void ScreenRecorder::Start(Presents mode) {
    mode_ = mode;
    recording_ = true;
}

void ScreenRecorder::Clear() {
    // Recording and its mode carry on; with presents empty, the next one is kept even if nothing
    // changed.
    presents.clear();
    reads.clear();
    waits.clear();
}

}  // namespace zt
