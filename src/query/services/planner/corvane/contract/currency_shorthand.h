// Staff's shorthand for the currency of an answer: 多少刀 for US dollars, 1000欧 for euros. The
// currency words of the detection stand whole (美刀, 欧元); these count money only after 多少, 几
// or a number, where 刀 is no knife and 欧 no Europe.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

struct CurrencyShorthand {
  py::Str code;  // USD or EUR
  planner::Span span;
  py::Str note;  // what the answer must say of the reading
};

// In the normalised question, where no currency word of the detection stands. 刀 beside a
// Canadian word (加站卖了多少刀) may be either dollar, and is left to be asked about.
std::optional<CurrencyShorthand> currency_shorthand(const py::Str& normalized_query);

}  // namespace kelvra::corvane
