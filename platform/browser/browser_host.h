// The browser backend: the text buffer shown in the page's xterm.js through
// the same writer as on a terminal, keys from the page through the same
// decoder, the speaker through Web Audio, the word folder in IndexedDB.
#pragma once

#include <string>

namespace plat {

// Sets up the word folder (already read from IndexedDB by the page) as the
// current folder and installs the browser backend as the current host.
bool OpenBrowser(std::string& error);
// The word folder as the current folder, files made readable: before the
// program starts and before any call the page makes into it.
bool PrepareWordFolder();
// The last picture stays in the page, which offers a new start.
void CloseBrowser(int status);

// While held, files put in place are not written to IndexedDB at once: the
// page does it itself after a call it makes into the program (an import),
// which must not wait.
void HoldFileSyncs(bool held);

}  // namespace plat
