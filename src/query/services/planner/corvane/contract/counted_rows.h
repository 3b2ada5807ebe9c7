// A count asked beside a bound on a figure (可售库存不到50的有几个ASIN, 有几个ASIN销量超过100): of
// the rows that meet it, or of every row where it is asked in a clause of its own (有几个SKU，销量
// 超过80的是哪些).
#pragma once

#include <vector>

#include "../text.h"
#include "condition.h"
#include "fields.h"

namespace kelvra::corvane {

// What a count is weighed against: the question, its fields, its bounds (at least one) and where
// it names figures.
struct CountBeside {
  const Question& question;
  const SelectedFields& fields;
  const std::vector<Condition>& conditions;
  const Spans& figures;
};

// Whether the count at `count` counts the rows that meet the bounds: it follows them, or it stands
// in their clause before a figure they bound, with no other field between (有几个国家的ASIN销量超过
// 100 counts pairs of both, not the countries).
bool counts_the_rows(const CountBeside& beside, const Span& count);

// Whether it counts every row, in a clause of its own before the clause that bounds a figure it
// names.
bool counts_apart(const CountBeside& beside, const Span& count);

}  // namespace kelvra::corvane
