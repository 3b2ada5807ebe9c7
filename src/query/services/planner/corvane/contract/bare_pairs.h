// Field words written bare, with no form beside them (上周SKU销量, 有没有站点上周SKU销量超过300).
// Where two fields stand so, or one stands after a field that asks for rows (哪个站点有SKU上周销量
// 超过300), the rows are their pairs, which the answer is told, with how to total one field of
// them; never one total.
#pragma once

#include "field_breakdown.h"

namespace kelvra::corvane {

// The one field that a bare word names, and where the word stands.
struct BareField {
  py::Dict field;
  Span word;
  py::Str display;  // the word as the user is shown it
};

// Adds the rows of the bare words to `breakdowns`, whose dimensions are those that other field
// words ask for, less the fields already `picked` (their names). A bare word before such a word
// (上周站点销量超过300的SKU, SKU销量前两名的站点) adds none: the pairs would hold no SKU's own
// total, on which the bound is asked. Each row of the other field holds the figure over all of its
// members instead, as the answer is told (`overall`).
void add_bare_rows(const Question& question, std::vector<BareField> bare,
                   std::vector<py::Str>& picked, FieldBreakdowns& breakdowns);

// What the answer of such pairs must be told, with `dimensions` the rows planned in the question's
// order; `limited` is the limit of the rows, if any. Empty where no bare word made rows beside
// another field's. Where the rows are `bounded` (有没有站点上周SKU销量超过300), a pair and a
// field's total may meet the bound apart: the answer is told to judge both and give both where
// they differ. So too where no word is bare but the `question` asks of the first field's members
// by its label, with the second's after it (有没有部门上月ASIN销售额超过5万).
py::Str bare_pairs_zh(const py::Str& question, const FieldBreakdowns& breakdowns,
                      const std::vector<py::Dict>& dimensions, const py::Object& limited,
                      bool bounded);

}  // namespace kelvra::corvane
