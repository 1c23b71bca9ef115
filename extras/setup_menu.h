// The setup window: the settings a user may change, each behind its F-key.
#pragma once

namespace extras {

// Writes the six values into the window, each padded to its fixed width.
void ShowSetupValues();

}  // namespace extras
