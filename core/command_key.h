// The key read of the main menu and the command loops, the test run's pauses
// and the documentation viewer: through the idle blanker while screen
// blanking is on (where the place blanks at all), upper-cased.
#pragma once

#include <cstdint>
#include <span>

#include "screen/keys.h"

namespace core {

// The extended code of the last key ReadCommandKey read. The main loop looks
// at it after a command has run, when the command's own keys were the last.
extern std::uint8_t LastExtCode;

// Where the key is read.
enum class KeyPlace : std::uint8_t {
    // The menu and the command loops: ReadKeyIdle while screen blanking is on,
    // else ReadKeyUpper; the extended code is kept in LastExtCode.
    Command,
    // A "Trykk ein tast" pause of the test run: the blanker after 60 s while
    // screen blanking is on, keys typed ahead kept; LastExtCode left alone.
    TestPause,
    // The documentation viewer: never blanked; LastExtCode left alone.
    Viewer,
};

// Blocks for one whole key (an extended key's scan code with it), read as
// the place asks.
scr::KeyCode ReadCommandKey(KeyPlace place = KeyPlace::Command);

// One key a window answers to and what it does there. Each window keeps one
// table of these: its read accepts exactly the table's keys and the action
// comes from the same entry, so no key can be acted on and yet filtered out.
struct KeyAction {
    scr::KeyCode key;  // a character (ext 0), or 0 and the scan code
    void (*act)();     // null: the key leaves the window
};

constexpr scr::KeyCode CharKey(std::uint8_t ch) { return {ch, 0}; }
constexpr scr::KeyCode ExtKey(std::uint8_t scan) { return {0, scan}; }
// A character key matches by its character; an extended key by its scan code.
constexpr bool SameKey(scr::KeyCode a, scr::KeyCode b) { return a.ch == b.ch && (a.ch != 0 || a.ext == b.ext); }

// The table's entry for key, or null. A window whose actions need its own state
// keeps entries of its own type, with the same `key` member.
template <class Entry>
const Entry* FindKeyIn(std::span<const Entry> table, scr::KeyCode key) {
    for (const Entry& entry : table) {
        if (SameKey(entry.key, key)) return &entry;
    }
    return nullptr;
}

// Blocks (ReadCommandKey) until one of the table's keys arrives and returns its
// entry; every other key is read and dropped without a sign.
template <class Entry>
const Entry& ReadKeyIn(std::span<const Entry> table) {
    for (;;) {
        if (const Entry* entry = FindKeyIn(table, ReadCommandKey())) return *entry;
    }
}

inline const KeyAction* FindKeyAction(std::span<const KeyAction> table, scr::KeyCode key) {
    return FindKeyIn(table, key);
}
inline const KeyAction& ReadKeyAction(std::span<const KeyAction> table) { return ReadKeyIn(table); }

// Back to the initial state (called from app::ResetProgramState).
void ResetCommandKeyState();

}  // namespace core
