#include <cstdint>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "platform/keyboard.h"
#include "screen/keys.h"
#include "screen/primitives.h"
#include "screen/writers.h"

namespace scr {

namespace {
constexpr auto kBlankedText = "Trykk ein tast for å gå tilbake til programmet..."_cp;
// How long the message stays in one place on the blanked screen.
constexpr std::uint64_t kMessageMoveMs = 1000;

// The time of day in whole seconds; the hundredths do not count.
std::int32_t SecondsOfDay() {
    const plat::TimeOfDay t = plat::GetTime();
    return t.hour * 3600 + t.minute * 60 + t.second;
}

// Milliseconds until the seconds clock moves on.
std::uint64_t UntilNextSecond() {
    const plat::TimeOfDay t = plat::GetTime();
    return static_cast<std::uint64_t>(1000 - t.hundredth * 10);
}

// Shows the blanked screen until a key is waiting: the message in a random
// colour and place, moved on about once a second.
void ShowBlankedScreen() {
    do {
        plat::ClrScr();
        plat::TextColor(static_cast<int>(plat::Random(13)) + 1);
        const int column = static_cast<int>(plat::Random(30)) + 1;
        const int row = static_cast<int>(plat::Random(24)) + 1;
        WriteAt(column, row, kBlankedText);
    } while (!plat::KeyWithin(kMessageMoveMs));
}

// Blanks the screen and brings it back exactly when a key comes. False when
// the screen could not be saved; then nothing was drawn.
bool BlankUntilKey() {
    SavedRegion saved;
    SaveRegion(saved, 1, 1, 80, 25);
    if (saved.Cells == nullptr) return false;
    const int left = plat::WindowLeft();
    const int top = plat::WindowTop();
    const int right = plat::WindowRight();
    const int bottom = plat::WindowBottom();
    const int x = plat::WhereX();
    const int y = plat::WhereY();

    plat::Window(1, 1, 80, 25);
    ShowBlankedScreen();
    // The key only wakes the screen. Of an extended key the leading 0 goes;
    // its scan code stays waiting for the caller.
    plat::ReadKeyByte();

    RestoreRegion(saved);
    FreeRegion(saved);
    plat::Window(left, top, right, bottom);
    plat::GotoXY(x, y);
    return true;
}
}  // namespace

void IdleBlanker(std::uint16_t timeoutSeconds) {
    const std::uint8_t colour = plat::TextAttr();
    std::int32_t start = SecondsOfDay();
    while (!plat::KeyWaiting()) {
        if (plat::KeyWithin(UntilNextSecond())) break;
        // The seconds clock restarts at midnight; a watch begun before it then
        // waits for a key, as the count never gets past its start again.
        if (SecondsOfDay() - timeoutSeconds > start) {
            // Without memory for the saved screen nothing is blanked; the
            // watch starts over either way.
            BlankUntilKey();
            start = SecondsOfDay();
        }
    }
    plat::SetTextAttr(colour);
}

}  // namespace scr
