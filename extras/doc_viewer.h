// The documentation viewer: the preloaded document and its layout.
#pragma once

#include <string_view>

namespace extras {

// No document is loaded (called once at program entry).
void MarkNoDoc();
// Reads the document into memory when the file exists; otherwise does nothing.
void PreloadDoc(std::string_view name);
void SetDocLayout(int textColumn, bool frame);
void SetDocColours(int text, int frame, int bottom, int title, int loading);

}  // namespace extras
