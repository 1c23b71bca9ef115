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

const KeyAction* FindKeyAction(std::span<const KeyAction> table, scr::KeyCode key) {
    for (const KeyAction& entry : table) {
        if (SameKey(entry.key, key)) return &entry;
    }
    return nullptr;
}

const KeyAction& ReadKeyAction(std::span<const KeyAction> table) {
    for (;;) {
        if (const KeyAction* entry = FindKeyAction(table, ReadCommandKey())) return *entry;
    }
}

void ResetCommandKeyState() { LastExtCode = 0; }

}  // namespace core
