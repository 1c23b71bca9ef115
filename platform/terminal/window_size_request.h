// Asking the terminal for a window large enough for the screen. xterm and
// the terminals that follow it take the request (xterm only where its window
// operations are allowed); tmux and screen ignore it, and a terminal inside
// them would take it for the whole window of the multiplexer's client.
#pragma once

#include <string>

namespace plat {

// Whether the request is worth sending: term is $TERM, tmux and sty the
// multiplexers' variables $TMUX and $STY (null when unset).
bool TakesSizeRequest(const char* term, const char* tmux, const char* sty);

// The request for at least rows x columns: a size already large enough in one
// direction is kept in that direction.
std::string SizeRequestBytes(int rows, int columns, int neededRows, int neededColumns);

}  // namespace plat
