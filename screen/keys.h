// Key input on top of the platform keyboard: KeyCode reads with and without
// upper-casing and the idle blanker, the yes/no question, and sounds held back
// while a paste runs.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/key_codes.h"

namespace scr {

// One key: ch is its character; for a key without one ch is 0 and ext its scan code.
struct KeyCode {
    std::uint8_t ch = 0;
    std::uint8_t ext = 0;
};

void ReadKeyCode(std::uint8_t& ch, std::uint8_t& ext);
void ReadKeyUpper(std::uint8_t& ch, std::uint8_t& ext);
void ReadKeyIdle(std::uint8_t& ch, std::uint8_t& ext);
void FlushKeys();
void WaitKey();
bool AskYesNo();
void IdleBlanker(std::uint16_t timeoutSeconds);
// Whether typed-ahead input waits behind the key just read (a paste).
bool InputFollows();
// Makes the sound now, or, while typed-ahead input is waiting (a paste), once
// the input has run dry; a sound already held back is not held twice.
void SoundWhenInputDrained(void (*sound)());

// Back to the initial state (called from app::ResetProgramState).
void ResetKeysState();

}  // namespace scr
