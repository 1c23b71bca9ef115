/*
 * Decides from the values passed in whether a terminal gets a resize request, and builds that
 * request's bytes; sending them is left to the caller.
 */
#include "platform/terminal/window_size_request.h"

#include <string_view>

namespace plat {

namespace {
bool Set(const char* value) { return value != nullptr && value[0] != '\0'; }
}  // namespace

bool TakesSizeRequest(const char* term, const char* tmux, const char* sty) {
    if (Set(tmux) || Set(sty) || !Set(term)) return false;
    const std::string_view t(term);
    if (t.starts_with("screen") || t.starts_with("tmux")) return false;
    return t.starts_with("xterm") || t.starts_with("rxvt");
}

std::string SizeRequestBytes(int rows, int columns, int neededRows, int neededColumns) {
    // Having 50 x 70 and needing 25 x 80 gives ESC [8;50;80t.
    const int r = rows > neededRows ? rows : neededRows;
    const int c = columns > neededColumns ? columns : neededColumns;
    return "\x1b[8;" + std::to_string(r) + ';' + std::to_string(c) + 't';
}

}  // namespace plat
