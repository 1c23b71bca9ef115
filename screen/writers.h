// Text writers over the console: text at a place, HighlightText in two colours
// ("{" switches to the highlight colour, "}" back), centring, repeated characters.
#pragma once

#include <string>
#include <string_view>

namespace scr {

void WriteAt(int column, int row, std::string_view text);
void WriteHighlightAt(int column, int row, int normal, int highlight, int background, std::string_view text);
int CentreColumn(int left, int right, int length, bool skipBraces, std::string_view text);
void WriteCentred(int left, int right, int row, std::string_view text);
void WriteCentredHighlight(int left, int right, int row, std::string_view text);
void FillString(std::string& out, char ch, int n);

}  // namespace scr
