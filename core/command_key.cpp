/*
 * Picks the reader by Settings.ScreenBlanking at each call, so a changed setting counts from the
 * next key. Plain characters overwrite LastExtCode too.
 */
#include "core/command_key.h"

#include "core/settings.h"

namespace core {

std::uint8_t LastExtCode = 0;

scr::KeyCode ReadCommandKey() {
    scr::KeyCode key;
    if (Settings.ScreenBlanking) {
        scr::ReadKeyIdle(key.ch, key.ext);
    } else {
        scr::ReadKeyUpper(key.ch, key.ext);
    }
    LastExtCode = key.ext;
    return key;
}

void ResetCommandKeyState() { LastExtCode = 0; }

}  // namespace core
