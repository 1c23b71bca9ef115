// Single notes on the speaker: note numbers of five octaves of the C-major
// scale, or a frequency in hertz.
#pragma once

#include <array>
#include <cstdint>

namespace snd {

// Hertz of note numbers 1-35 (index 0 is note 1): C D E F G A B in each octave.
// The lowest octave is equal-tempered for A = 440 Hz except C, which is 267 Hz;
// every octave above is exactly twice the one below.
inline constexpr std::array<std::uint16_t, 35> NoteTable = {
    267,  294,  330,  349,  392,  440,  494,   //
    534,  588,  660,  698,  784,  880,  988,   //
    1068, 1176, 1320, 1396, 1568, 1760, 1976,  //
    2136, 2352, 2640, 2792, 3136, 3520, 3952,  //
    4272, 4704, 5280, 5584, 6272, 7040, 7904,
};

// The highest note number in NoteTable; larger values are frequencies in hertz.
inline constexpr std::uint16_t HighestNote = 35;

// The frequency a note value sounds at: NoteTable for 1-35, the value itself
// above that, and 0 (a rest) for note value 0.
unsigned NoteFrequency(std::uint16_t note);

// Sounds one note for durationMs milliseconds and returns when it has ended;
// note value 0 is a rest of that length.
void PlayNote(std::uint16_t note, std::uint16_t durationMs);

}  // namespace snd
