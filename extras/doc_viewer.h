// The documentation viewer: the preloaded document and its layout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace extras {

// No document is loaded (called once at program entry).
void MarkNoDoc();
// Reads the document into memory when the file exists; otherwise does nothing.
void PreloadDoc(std::string_view name);
void SetDocLayout(int textColumn, bool frame);
void SetDocColours(int text, int frame, int bottom, int title, int loading);

// DocLines holds the document preloaded at start-up, read from DocName.
extern bool DocLoaded;
extern std::string DocName;

// The pages of an open viewer: the first one, then the key loop of a long
// document, and a full redraw of the lines TopLine..BottomLine.
void ShowFirstPage();
void ScrollDoc();
void RedrawDocPage(int topLine, int bottomLine);

// Back to the initial state (called from app::ResetProgramState).
void ResetDocViewerState();

}  // namespace extras
