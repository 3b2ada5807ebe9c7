// Currencies that staff ask their figures in and that the query service does not report in:
// 用韩元显示, 换成港币, in HKD. The ask says so and names the currencies it does report in, rather
// than quoting the words back as unread.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

struct UnconvertedCurrency {
  planner::Span span;  // in the normalised question
  py::Str written;     // as the question writes it
  const char* code;    // its ISO code
};

// The first such currency of the normalised question, the longest word at its place.
std::optional<UnconvertedCurrency> unconverted_currency(const py::Str& question);

// The ask: the currency is not reported in, and these are (in the order the service lists them).
py::Str unconverted_currency_zh(const UnconvertedCurrency& currency);

}  // namespace kelvra::corvane
