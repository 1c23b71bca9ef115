// Formats a parameterised terminfo string (cup, hpa, setaf, ...) without
// curses: the browser has none, and a built-in description still keeps the
// entry's own strings.
#pragma once

#include <string>

namespace plat {

// The string cap with the parameters p1 and p2, as tiparm gives it: the
// parameter language's %p, %d, %c, %s-free arithmetic, %i and conditionals.
// Padding ($<n>) is dropped, as no built-in description needs it.
std::string FormatParameters(const char* cap, int p1, int p2 = 0);
// Whether FormatParameters gives exactly what tiparm gives for cap: no
// padding, and only the parts of the language it knows.
bool FormatsWithoutCurses(const char* cap);

}  // namespace plat
