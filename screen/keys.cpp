#include "screen/keys.h"

#include "platform/files.h"
#include "platform/keyboard.h"

namespace scr {

namespace {
constexpr std::uint8_t kEsc = 27;

// Only the letters a-z have an upper case here; æ, ø, å and every other byte
// stay as they are.
std::uint8_t Upper(std::uint8_t ch) {
    return (ch >= 'a' && ch <= 'z') ? static_cast<std::uint8_t>(ch - 'a' + 'A') : ch;
}
}  // namespace

bool FileExists(std::string_view name) { return plat::FindFile(name).has_value(); }

void ReadKeyCode(std::uint8_t& ch, std::uint8_t& ext) {
    ch = plat::ReadKeyByte();
    ext = ch == 0 ? plat::ReadKeyByte() : 0;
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
}

void WaitKey() { plat::ReadKeyByte(); }

bool AskYesNo() {
    FlushKeys();
    for (;;) {
        const std::uint8_t b = Upper(plat::ReadKeyByte());
        if (b == 'J') return true;
        if (b == 'N' || b == kEsc) return false;
    }
}

}  // namespace scr
