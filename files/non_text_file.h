// Files that are no text list, known by their first bytes: a spreadsheet or a
// word processor's own format, or any other binary file.
#pragma once

#include <string>
#include <string_view>

#include "files/text_encoding.h"

namespace files {

// Empty for text; else what the file is, in Nynorsk ("eit zip-arkiv ..."),
// for a one-line refusal.
std::string NonTextKind(std::string_view bytes, const EncodingChoice& encoding);

}  // namespace files
