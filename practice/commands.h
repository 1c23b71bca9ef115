// The practice commands the main menu runs.
#pragma once

namespace practice {

// F8: the test options, and the test when F4 starts it.
void RunTestOptions();
// F7: paging through the pairs.
void RunDrill();

}  // namespace practice
