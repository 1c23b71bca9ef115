// The program's start-up and shutdown around the main menu.
#pragma once

namespace app {

// The word list, the recovery of a cut save, the preloaded document and the
// main screen drawn and saved.
void Startup();
// The word list given back and the cursor left below the screen.
void Shutdown();

}  // namespace app
