// A field whose members a question adds up beside another field's rows (各国家加起来销量最高的ASIN,
// 所有站点合计销售额前3的SKU), or names as the goods whose figure ranks another field (ASIN销售额
// 最高的部门): it is no row of its own, since each row of the other field already holds its sum
// over every one of them; rows by both would rank pairs.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"
#include "field_breakdown.h"

namespace kelvra::corvane {

struct SummedField {
  py::Str field_name;
  py::Str label;       // the field's label, as the answer is told it
  py::Str written;     // the words that add it up, as the question writes them (所有国家加起来)
  py::Str shown;       // the word that names the field, as the user is shown it (SKU)
  bool added_up;       // written with 加起来 or 合计, not only before the figure
  planner::Span span;  // where those words stand in the normalised question
};

// The fields among `dimensions` that `normalized_question` adds up, while some other dimension
// stays a row; none where every dimension would go. The labels of `metrics` may stand between
// the field and the words that add it up.
std::vector<SummedField> summed_fields(const py::Str& normalized_question,
                                       const std::vector<py::Dict>& dimensions,
                                       const std::vector<py::Dict>& metrics);

// What the answer is told where the one field of the rows is added up (所有国家的销量加起来,
// 各站点销售额一共多少): each row, and their sum, which the rows hold and no row shows.
std::optional<py::Str> one_field_summed_zh(const py::Str& normalized_question,
                                           const std::vector<py::Dict>& dimensions,
                                           const std::vector<py::Dict>& metrics);

// What the answer is told where a step of its own adds up the rows asked before it (每天的销量，
// 再求和; 销量前十的ASIN，求和), where no reading of a field adds them up.
std::optional<py::Str> rows_summed_zh(const py::Str& normalized_question);

// What the answer is told of a field added up: no row is by it, each row holds the sum over all.
py::Str summed_field_zh(const SummedField& field);

// The same of a bare field word, shown as `word`, whose field gave way to another's rows.
py::Str overall_zh(const py::Str& word, const py::Str& label);

// What the answer is told of a bare field word that gave way to another field's rows (上周站点销量
// 超过300的SKU): its members are added up in each row. None where the rows are by it after all,
// or where `filled`, the query template, has no rows by any field.
std::optional<py::Str> overall_field_zh(const FieldBreakdowns::Overall& overall,
                                        const py::Dict& filled);

}  // namespace kelvra::corvane
