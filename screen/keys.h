// Key input on top of the platform keyboard: KeyCode reads with and without
// upper-casing and the idle blanker, the yes/no question, and the file test.
#pragma once

#include <cstdint>
#include <string_view>

namespace scr {

// One key: ch is its character; for a key without one ch is 0 and ext its scan code.
struct KeyCode {
    std::uint8_t ch = 0;
    std::uint8_t ext = 0;
};

// Scan codes of the extended keys.
enum ScanCode : std::uint8_t {
    ScanF1 = 59, ScanF2 = 60, ScanF3 = 61, ScanF4 = 62, ScanF5 = 63,
    ScanF6 = 64, ScanF7 = 65, ScanF8 = 66, ScanF9 = 67, ScanF10 = 68,
    ScanHome = 71, ScanUp = 72, ScanPageUp = 73, ScanLeft = 75, ScanRight = 77,
    ScanEnd = 79, ScanDown = 80, ScanPageDown = 81, ScanIns = 82, ScanDel = 83,
    ScanCtrlLeft = 115, ScanCtrlRight = 116, ScanCtrlEnd = 117, ScanCtrlHome = 119,
};

bool FileExists(std::string_view name);
void ReadKeyCode(std::uint8_t& ch, std::uint8_t& ext);
void ReadKeyUpper(std::uint8_t& ch, std::uint8_t& ext);
void ReadKeyIdle(std::uint8_t& ch, std::uint8_t& ext);
void FlushKeys();
void WaitKey();
bool AskYesNo();
void IdleBlanker(std::uint16_t timeoutSeconds);
// Makes the sound now, or, while typed-ahead input is waiting (a paste), once
// the input has run dry; a sound already held back is not held twice.
void SoundWhenInputDrained(void (*sound)());

// Back to the initial state (called from core::ResetProgramState).
void ResetKeysState();

}  // namespace scr
