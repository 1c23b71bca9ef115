#include "screen/keys.h"

#include "platform/keyboard.h"

namespace scr {

namespace {

// Only the letters a-z have an upper case here; æ, ø, å and every other byte
// stay as they are.
std::uint8_t Upper(std::uint8_t ch) {
    return (ch >= 'a' && ch <= 'z') ? static_cast<std::uint8_t>(ch - 'a' + 'A') : ch;
}

void (*g_heldSound)() = nullptr;
// The held sound that the last read let out: it already answers the key that
// read brought, should that key be refused too (the last character of a paste
// into a full field).
void (*g_soundedAtRead)() = nullptr;

void SoundHeld() {
    void (*sound)() = g_heldSound;
    g_heldSound = nullptr;
    sound();
}

// After each read: a held-back sound is made once nothing more is waiting.
void SoundIfDrained() {
    g_soundedAtRead = nullptr;
    if (g_heldSound == nullptr || InputFollows()) return;
    g_soundedAtRead = g_heldSound;
    SoundHeld();
}
}  // namespace

// A second look waits a short slice, so a paste that the terminal hands over
// in pieces counts as one run of input.
bool InputFollows() { return plat::KeyWaiting() || plat::KeyWaiting(); }

void ResetKeysState() {
    g_heldSound = nullptr;
    g_soundedAtRead = nullptr;
}

void SoundWhenInputDrained(void (*sound)()) {
    if (sound == g_soundedAtRead) return;
    if (g_heldSound == nullptr) g_heldSound = sound;
    if (!InputFollows()) SoundHeld();
}

void ReadKeyCode(std::uint8_t& ch, std::uint8_t& ext) {
    ch = plat::ReadKeyByte();
    ext = ch == 0 ? plat::ReadKeyByte() : 0;
    SoundIfDrained();
}

void ReadKeyUpper(std::uint8_t& ch, std::uint8_t& ext) {
    ReadKeyCode(ch, ext);
    ch = Upper(ch);
}

void ReadKeyIdle(std::uint8_t& ch, std::uint8_t& ext) {
    FlushKeys();
    IdleBlanker(120);
    ReadKeyUpper(ch, ext);
}

void FlushKeys() {
    while (plat::KeyWaiting()) plat::ReadKeyByte();
    SoundIfDrained();
}

void WaitKey() {
    plat::ReadKeyByte();
    SoundIfDrained();
}

bool AskYesNo() {
    FlushKeys();
    for (;;) {
        const std::uint8_t b = Upper(plat::ReadKeyByte());
        if (b == 'J') return true;
        if (b == 'N' || b == plat::kEsc) return false;
    }
}

}  // namespace scr
