// The Markdown of the subsections that are not tables: the current and the suggested title, the
// bullet points, the summary of the optimisation logic, and plain lines. Each gives ["无"] for no
// lines.
#pragma once

#include "text.h"

namespace kelvra::rufus {

Lines render_title_content(const Lines& lines);
Lines render_optimized_title(const Lines& lines);
Lines render_bullet_content(const Lines& lines);
Lines render_summary_bullets(const Lines& lines);
Lines render_plain_lines(const Lines& lines);

// From the first to the last line that is not blank; ["无"] when there is none.
Lines trim_blank(Lines lines);
Lines placeholder();

}  // namespace kelvra::rufus
