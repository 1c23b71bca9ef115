// The page's side of the browser backend (browser_library.js), as C sees it.
// The waits return to the browser's event loop while the program stands still.
#pragma once

#include <cstddef>

extern "C" {
// The terminal bytes for xterm.js.
void zepo_write(const char* bytes, std::size_t length);
// Waits up to ms milliseconds (negative: without end); with untilInput it
// ends as soon as the page has input. Goes round the event loop at least once.
void zepo_wait(int ms, int untilInput);
// Takes up to capacity bytes of what the page's terminal sent; returns how many.
int zepo_take_input(char* buffer, int capacity);
// The square wave at hz (0: silence) from the program's moment atMs on.
void zepo_tone(int hz, double atMs);
// Writes the word folder to IndexedDB and waits for it; 1 when it is kept.
int zepo_sync_files();
// The program has ended (the pupil left it) with this status.
void zepo_program_ended(int status);
}
