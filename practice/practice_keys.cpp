/*
 * Chooses the key reader anew on each call, so a changed blanking setting applies from the next
 * read.
 */
#include "practice/practice_keys.h"

#include "core/main_menu.h"
#include "core/settings.h"
#include "screen/keys.h"

namespace practice {

void ReadPracticeKey(std::uint8_t& ch) {
    if (core::Settings.ScreenBlanking) {
        scr::ReadKeyIdle(ch, core::LastExtCode);
    } else {
        scr::ReadKeyUpper(ch, core::LastExtCode);
    }
}

}  // namespace practice
