// The speaker and millisecond waits.
#pragma once

namespace plat {

// Starts a square wave of hz; a request of 18 Hz or less leaves the speaker as it is.
void Sound(unsigned hz);
void NoSound();
// Waits ms milliseconds (the screen is shown first); a tone keeps sounding.
void Delay(unsigned ms);

}  // namespace plat
