// DrawImage on any stream, at any first cell of the screen: it never writes
// outside the text buffer, never reads past the stream's length, and leaves
// the cursor and the text colour as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/console.h"
#include "platform/testing/test_host.h"
#include "platform/text_buffer.h"
#include "screen/images.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static plat::TestHost host;
    plat::InstallHost(&host);
    if (size < 2) return 0;
    // The first two bytes choose the first cell; the rest is the stream, copied
    // into a buffer of its exact size so that a read past it is caught.
    const int column = 1 + data[0] % plat::kScreenColumns;
    const int row = 1 + data[1] % plat::kScreenRows;
    std::vector<std::uint8_t> stream(data + 2, data + size);

    const int x = plat::WhereX();
    const int y = plat::WhereY();
    const std::uint8_t attr = plat::TextAttr();
    scr::DrawImage(stream.data(), column, row, static_cast<int>(stream.size()));
    if (plat::WhereX() != x || plat::WhereY() != y || plat::TextAttr() != attr) std::abort();

    // Cells above the first row are never touched by an image.
    std::uint8_t* screen = plat::TextBuffer();
    static std::vector<std::uint8_t> marker(plat::kScreenBytes, 0xA5);
    std::memcpy(screen, marker.data(), plat::kScreenBytes);
    scr::DrawImage(stream.data(), column, row, static_cast<int>(stream.size()));
    const int firstCell = plat::CellOffset(column, row);
    for (int i = 0; i < firstCell; ++i) {
        if (screen[i] != 0xA5) std::abort();
    }
    return 0;
}
