// The Markdown of the subsections that are not tables: the current and the suggested title, the
// bullet points, the summary of the optimisation logic, and plain lines. Each gives ["无"] for no
// lines.
#pragma once

#include <algorithm>

#include "structure.h"
#include "text.h"

namespace kelvra::rufus {

Lines render_title_content(Lines lines, Source source);
Lines render_optimized_title(Lines lines, Source source);
Lines render_bullet_content(Lines lines, Source source);
Lines render_summary_bullets(Lines lines, Source source);
Lines render_plain_lines(Lines lines, Source source);

Lines placeholder();

// From the first to the last line that is not blank; ["无"] when there is none.
template <class Lines>  // of texts or of views
Lines trim_blank(Lines lines) {
  const auto blank = [](const auto& line) { return is_blank(line); };
  const auto first = std::ranges::find_if_not(lines, blank);
  if (first == lines.end()) return {typename Lines::value_type(U"无")};
  const auto last = std::ranges::find_if_not(lines.rbegin(), lines.rend(), blank).base();
  lines.erase(last, lines.end());
  lines.erase(lines.begin(), first);
  return lines;
}

}  // namespace kelvra::rufus
