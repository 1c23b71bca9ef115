// The keyboard as the program sees it: a queue of bytes. An ordinary key is its
// code-page-865 byte; a key without a character is 0 followed by its scan code.
#pragma once

#include <cstdint>

namespace plat {

// Blocks until a byte is waiting and takes it (the screen is shown first).
std::uint8_t ReadKeyByte();
// Whether a byte is waiting. Repeated tests with no wait between them sleep a
// short slice on the input, so a polling loop never spins the processor.
bool KeyWaiting();

// Whether a key comes within ms milliseconds on the host's steady clock. The
// screen is shown and the process sleeps on the input meanwhile, waking only
// for a key or the deadline, so an idle or blanked screen costs no processor
// time.
bool KeyWithin(std::uint64_t ms);

// Backends put decoded input here.
void PushKey(std::uint8_t byte);
// Number of bytes queued (for tests and backends).
int QueuedKeys();
// Tells the keyboard that the program has just waited (a delay or a tone), so
// the next key test need not sleep.
void NoteWaited();

// Back to the initial state (called from app::ResetProgramState).
void ResetKeyboardState();

}  // namespace plat
