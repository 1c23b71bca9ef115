// Melodies read from tune files: name + ".MUS", headerless records of a note
// byte and a 16-bit duration in milliseconds (low byte first), played in order.
#pragma once

#include <cstdint>
#include <string_view>

#include "lists/node_list.h"

namespace snd {

// One record of a tune file, byte for byte.
inline constexpr std::uint16_t TuneRecordSize = 3;
// The node of TuneList: the two links and one record.
inline constexpr std::uint16_t TuneNodeSize = 8 + TuneRecordSize;

// Holds the melody being played; empty outside PlayTune.
extern lst::NodeList TuneList;

// Plays the tune file named by the first 8 characters of name with ".MUS"
// appended, from the current directory, and returns when its last note has
// ended. A missing or unreadable file plays nothing and shows nothing.
void PlayTune(std::string_view name);

// Back to the initial state (called from app::ResetProgramState).
void ResetTunesState();

}  // namespace snd
