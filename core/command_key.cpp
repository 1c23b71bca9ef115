#include "core/command_key.h"

#include "core/settings.h"

namespace core {

std::uint8_t LastExtCode = 0;

scr::KeyCode ReadCommandKey(KeyPlace place) {
    scr::KeyCode key;
    switch (place) {
        case KeyPlace::Command:
            if (Settings.ScreenBlanking) {
                scr::ReadKeyIdle(key.ch, key.ext);
            } else {
                scr::ReadKeyUpper(key.ch, key.ext);
            }
            LastExtCode = key.ext;
            break;
        case KeyPlace::TestPause:
            if (Settings.ScreenBlanking) scr::IdleBlanker(60);
            scr::ReadKeyUpper(key.ch, key.ext);
            break;
        case KeyPlace::Viewer:
            scr::ReadKeyUpper(key.ch, key.ext);
            break;
    }
    return key;
}

void ResetCommandKeyState() { LastExtCode = 0; }

}  // namespace core
