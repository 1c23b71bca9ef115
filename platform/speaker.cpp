#include "platform/speaker.h"

#include "platform/host.h"
#include "platform/keyboard.h"

namespace plat {

void Sound(unsigned hz) {
    // The speaker's timer cannot be programmed below 19 Hz (16-bit divisor of
    // 1 193 182 Hz), so such requests change nothing.
    if (hz <= 18) return;
    CurrentHost().ToneStart(hz);
}

void NoSound() { CurrentHost().ToneStop(); }

void Delay(unsigned ms) {
    Host& host = CurrentHost();
    host.Present();
    host.SleepMs(ms);
    NoteWaited();
}

}  // namespace plat
