#include "sound/notes.h"

#include "platform/speaker.h"

namespace snd {

unsigned NoteFrequency(std::uint16_t note) {
    if (note == 0) return 0;
    if (note <= HighestNote) return NoteTable[note - 1];
    return note;
}

void PlayNote(std::uint16_t note, std::uint16_t durationMs) {
    const unsigned hz = NoteFrequency(note);
    if (hz == 0) {
        // A rest: the table has no pitch for 0, and silence keeps a melody's
        // rhythm where a note must be held apart from the next one.
        plat::NoSound();
        plat::Delay(durationMs);
        return;
    }
    plat::Sound(hz);
    plat::Delay(durationMs);
    plat::NoSound();
}

}  // namespace snd
