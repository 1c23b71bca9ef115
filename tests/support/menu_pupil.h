// The main menu run as a pupil works it: the keys typed a second apart, so
// that the menu waits for each and the recorder keeps the screen it waited on;
// when the keys are done, Esc until the program asks whether to leave, then J.
#pragma once

#include <string>
#include <vector>

#include "platform/testing/test_host.h"
#include "support/screen_recorder.h"

namespace zt {

// Runs app::MainMenuLoop to its end; recorder.reads[i] is then the screen
// the menu (or what a key opened) waited on after i of the keys.
void RunMenuAsPupil(plat::TestHost& host, ScreenRecorder& recorder, const std::vector<std::string>& keys);

}  // namespace zt
