// Fields of a flashcard export written as HTML: the tags taken out, the
// entities (&nbsp;, &amp;, &eacute;, &#233;, &#xE9;) made into their characters.
#pragma once

#include <string>
#include <string_view>

namespace files {

// Whether the text holds something that reads as a tag (<b>, </div>, <br/>,
// <span class="x">) or an entity.
bool HoldsMarkup(std::u32string_view text);

// The text as HTML shows it: tags out (a line break or a block as a blank),
// entities decoded, runs of blanks as one, none at either end. An entity the
// table lacks stays as typed.
std::u32string PlainFromHtml(std::u32string_view html);

}  // namespace files
