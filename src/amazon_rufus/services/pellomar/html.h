// Raw HTML in the report. A Markdown viewer runs a tag that stands anywhere in a line, not only at
// its start, so every mark that would open one is written as text.
#pragma once

#include "text.h"

namespace kelvra::rufus {

// The report with a backslash before each "<" that would open a tag, a closing tag, a comment, a
// declaration, a processing instruction or an automatic link, unless a backslash escapes it
// already. The line breaks that the report writes into table cells, "<br>", stay as they are.
Text without_raw_html(Text report);

}  // namespace kelvra::rufus
