// The one-line field editor through which the user types every text.
#pragma once

#include <cstdint>
#include <string>

namespace scr {

enum EditFlagBits : std::uint8_t {
    LeaveOnUpDown = 1,
    HighlightAtStart = 2,
    StartEmpty = 4,  // only when the whole byte is exactly 4
    NumericOnly = 8,
};

enum EditResultValue : std::uint8_t {
    EditAccepted = 0,
    EditGoingOn = 1,
    EditLeftUp = 72,
    EditLeftDown = 80,
    EditCancelled = 200,
};

// Set by the caller just before EditLine; 0 again when it returns.
extern std::uint8_t EditFlags;
// How the last field was left.
extern std::uint8_t EditResult;

// Edits text (at most maxLen characters) in place from (col, row).
void EditLine(int col, int row, int maxLen, std::string& text);
void LineEditor(int col, int row, int maxLen, std::string& text);
// The short falling tone at the editor's limits.
void ErrorBeep();

// Back to the initial state (called from app::ResetProgramState).
void ResetLineEditorState();

}  // namespace scr
