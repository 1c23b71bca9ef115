// Screen images: constant byte streams in the run-length encoding of cells and
// colour changes, drawn in one pass straight into the text buffer.
#pragma once

#include <cstdint>

namespace scr {

struct ScreenImage {
    const std::uint8_t* bytes;
    int length;  // every byte of the stream, operands included
};

// Decodes length bytes of image from the cell (column, row). Does not move the
// cursor, does not use the text colour, ignores any text window.
void DrawImage(const std::uint8_t* image, int column, int row, int length);
inline void DrawImage(const ScreenImage& image, int column, int row) {
    DrawImage(image.bytes, column, row, image.length);
}

}  // namespace scr
