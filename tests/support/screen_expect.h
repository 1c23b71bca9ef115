// A whole region of the screen as the pupil sees it: a literal block of rows
// (UTF-8 of the code page 865 glyphs), optionally a block of marks giving each
// cell's attribute through a legend, and optionally the cursor. Any stray cell
// inside the region fails, where assertions on ranges would let it pass.
//
//   EXPECT_TRUE(zt::ScreenShows({.left = 28, .top = 5,
//                                .rows = {"│ F1 - Aktivt språk: Engelsk │"},
//                                .marks = {"8 ee 7 3333333333333 2222222 8"},
//                                .legend = zt::HexOnBlack()}));
//
// A blank mark leaves that cell's attribute unchecked. On a mismatch the
// message holds both blocks and the first differing cell.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/screen_recorder.h"

namespace zt {

struct CursorAt {
    int column = 0, row = 0;
    bool visible = true;
};

struct ScreenExpect {
    int left = 1, top = 1;
    std::vector<std::string> rows{};      // the text, one string per row, all of one width
    std::vector<std::string> marks{};     // none, or one per row, one mark per cell
    std::map<char, std::uint8_t> legend{};  // mark -> attribute
    std::optional<CursorAt> cursor{};
};

// The marks '0'-'9' and 'a'-'f': that foreground on black, as the pictures
// of the screen images are written.
std::map<char, std::uint8_t> HexOnBlack();

::testing::AssertionResult ShotShows(const Shot& shot, const ScreenExpect& expect);
// The same for the screen as it is now.
::testing::AssertionResult ScreenShows(const ScreenExpect& expect);

}  // namespace zt
