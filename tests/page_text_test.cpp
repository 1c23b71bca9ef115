/*
 * Checks with one table of code points that a character comes back either as its own UTF-8 text or
 * spelt out as its code.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/page_text.h"
#include "files/text_decoding.h"

namespace {

TEST(ShownCharacter, UnsafeCharactersAndBadBytesAreShownAsTheirCodesInUpperCaseHex) {
    struct Case {
        char32_t u;
        const char* shown;
    };
    // A bad byte is passed as kBadByte plus its value, so kBadByte + 0xE9 gives 0xE9, without the
    // U+ of a code point.
    for (const Case& c : {Case{files::kBadByte + 0x05, "0x05"}, Case{files::kBadByte + 0xE9, "0xE9"},
                          Case{files::kBadByte + 0xFF, "0xFF"}, Case{0x07, "U+0007"}, Case{0x1B, "U+001B"},
                          Case{0x0301, "U+0301"}, Case{0xD800, "U+D800"}, Case{0xFEFF, "U+FEFF"},
                          Case{0x200B, "U+200B"}, Case{0x2069, "U+2069"}, Case{U'ø', "ø"}, Case{U'A', "A"},
                          Case{0x20AC, "€"}}) {
        EXPECT_EQ(files::ShownCharacter(c.u), c.shown) << static_cast<unsigned>(c.u);
    }
}

}  // namespace
