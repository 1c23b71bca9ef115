#include <cstdint>

#include "platform/text_buffer.h"
#include "screen/images.h"

namespace scr {

void DrawImage(const std::uint8_t* image, int column, int row, int length) {
    std::uint8_t* screen = plat::TextBuffer();
    std::uint8_t attr = 0;
    int lineStart = plat::CellOffset(column, row);
    int cell = lineStart;
    // A cell past the end of the buffer is dropped rather than written: an image
    // drawn too low must not run off into memory.
    auto put = [&](std::uint8_t ch) {
        if (cell >= 0 && cell + 1 < plat::kScreenBytes) {
            screen[cell] = ch;
            screen[cell + 1] = attr;
        }
        cell += 2;
    };
    int remaining = length;
    int at = 0;
    // Reads an operand; a stream cut inside a code reads no further than its end.
    auto operand = [&]() -> std::uint8_t {
        if (remaining <= 1) return 0;
        --remaining;
        ++at;
        return image[at];
    };
    while (remaining > 0) {
        std::uint8_t b = image[at];
        if (b <= 15) {
            attr = static_cast<std::uint8_t>((attr & 0x70) | b);
        } else if (b <= 23) {
            attr = static_cast<std::uint8_t>((attr & 0x8F) | ((b - 16) << 4));
        } else if (b == 24) {
            lineStart += 160;
            cell = lineStart;
        } else if (b == 25) {
            int n = operand();
            for (int i = 0; i <= n; ++i) put(' ');
        } else if (b == 26) {
            int n = operand();
            std::uint8_t c = operand();
            for (int i = 0; i <= n; ++i) put(c);
        } else if (b == 27) {
            attr ^= 0x80;
        } else {
            put(b);
        }
        ++at;
        --remaining;
    }
}

}  // namespace scr
