// One subsection of the answer-list report: its content, cleaned of what the answer repeats of
// the report's own structure, and written as its table or through its renderer.
#pragma once

#include <map>
#include <optional>

#include "lines.h"
#include "structure.h"

namespace kelvra::rufus {

// What an answer holds for one subsection: lines, or the rows that the inference laid out for
// its table, which are written as they are.
struct Subsection {
  Lines lines;
  std::optional<Rows> rows;
};
using SectionMap = std::map<int, Subsection>;

Lines render_subsection(int section, int subsection, Subsection content, Source source);

// The lines without the leading ones that repeat the headers, in the headers' order.
Lines drop_known_headers(Lines lines, std::span<const TextView> headers);

}  // namespace kelvra::rufus
